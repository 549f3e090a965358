/*
 * Ties a reply callback and a connection watch to one shared object, and lets whichever fires
 * first end the wait through Finish.
 */
#include "app/effect/attribute/PendingRequest.h"

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace effectattr {

std::shared_ptr<PendingRequest> PendingRequest::Send(MsgRecord message, bool noWaiting,
                                                     OnReply onReply,
                                                     std::function<void()> onEnd) {
    TDHttpRequest* layer = TDHttpRequest::getInstance();
    if (layer->IsLostConnect()) {
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<PendingRequest> request(
        new PendingRequest(message.msgType, std::move(onReply), std::move(onEnd)));
    // The registration and the watch hold the request until the wait ends.
    request->m_callback = layer->registerCallback(
        message.msgType, [request](const google::protobuf::Message& reply, const engine::Value&) {
            request->Finish(&reply);
        });
    request->m_watch = engine::Director::getInstance()->getScheduler()->schedule(
        [request](float) {
            if (TDHttpRequest::getInstance()->IsLostConnect()) {
                request->Finish(nullptr);
            }
        },
        0);
    layer->Send(std::move(message), noWaiting);
    return request;
}

PendingRequest::~PendingRequest() = default;

void PendingRequest::Finish(const google::protobuf::Message* reply) {
    // The first call wins: a later reply or a lost connection finds the flag cleared and does
    // nothing, so the handlers run at most once.
    if (!m_waiting) {
        return;
    }
    m_waiting = false;
    // Keeps this alive while its last holders let go of it.
    std::shared_ptr<PendingRequest> self = shared_from_this();
    // Both hooks are removed before the handlers run, so a handler may send a new request without
    // this one still listening. A null reply skips onReply, and onEnd comes last in either case.
    TDHttpRequest::getInstance()->unregisterCallback(m_id, m_callback);
    engine::Director::getInstance()->getScheduler()->unschedule(m_watch);
    if (reply && m_onReply) {
        m_onReply(*reply);
    }
    if (m_onEnd) {
        m_onEnd();
    }
}

}  // namespace effectattr
