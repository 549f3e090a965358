/*
 * Keeps one request of a dialog out at a time and ends it by a reply, a time-out or StopListening.
 * Reply handlers and the time-out share one state object and hold it weakly, so whichever comes
 * after the guard has gone does nothing. Handlers must be registered with Listen before Send, or a
 * reply has nothing here to end the request.
 */
#include "app/widgets/RequestGuard.h"

#include "app/net/ReplyState.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Log.h"

#include <utility>

namespace {

engine::Scheduler& scheduler() {
    return *engine::Director::getInstance()->getScheduler();
}

}  // namespace

RequestGuard::RequestGuard() = default;

RequestGuard::~RequestGuard() {
    StopListening();
}

void RequestGuard::Listen(td::RequestID id, OnSuccess onSuccess, OnRefused onRefused) {
    // Copied before the move below, because the time-out needs the refusal handler as well.
    m_state->refusals[id] = onRefused;
    std::weak_ptr<State> weak = m_state;
    m_handlers.Add(id,
                   [weak, id, onSuccess = std::move(onSuccess), onRefused = std::move(onRefused)](
                       const google::protobuf::Message& reply, const engine::Value& cbData) {
                       std::shared_ptr<State> state = weak.lock();
                       if (!state) {
                           return;
                       }
                       // Cleared before the handlers run, so that they can send the next request
                       // at once.
                       if (state->busy == id) {
                           state->busy.reset();
                           ++state->serial;
                       }
                       if (td::IsReplySuccess(reply)) {
                           if (onSuccess) {
                               onSuccess(reply, cbData);
                           }
                       } else if (onRefused) {
                           onRefused();
                       }
                   });
}

void RequestGuard::StopListening() {
    m_handlers.RemoveAll();
    m_state->refusals.clear();
    m_state->busy.reset();
    ++m_state->serial;
    if (m_timeout.valid()) {
        scheduler().unschedule(m_timeout);
        m_timeout = {};
    }
}

bool RequestGuard::Send(td::RequestID id, std::shared_ptr<const google::protobuf::Message> body,
                        engine::Value cbData, bool bNoWaiting) {
    TDHttpRequest* layer = TDHttpRequest::getInstance();
    if (IsBusy() || layer->IsLostConnect()) {
        return false;
    }
    // Marked before the layer is called, so a reply during that call would already find its
    // request.
    m_state->busy = id;
    const std::uint64_t serial = ++m_state->serial;
    layer->Send(MsgRecord{id, std::move(body), std::move(cbData)}, bNoWaiting);
    if (m_timeout.valid()) {
        scheduler().unschedule(m_timeout);
    }
    std::weak_ptr<State> weak = m_state;
    // With a post time-out of 30 seconds, the request counts as unanswered after 35.
    const float wait = static_cast<float>(layer->GetTransport().timeoutSeconds + kReplyMargin);
    m_timeout = scheduler().scheduleOnce(
        [weak, serial, id] {
            std::shared_ptr<State> state = weak.lock();
            // The id alone is not enough: a request with serial 1 is answered (2) and the same id
            // sent again (3); the old time-out still carries 1 and stops here.
            if (!state || state->serial != serial || state->busy != id) {
                return;
            }
            engine::log::warn("dialog: no reply to request {}; it counts as refused",
                              td::toInt(id));
            state->busy.reset();
            ++state->serial;
            // Looked up only now, so after StopListening no refusal handler is found.
            if (auto refused = state->refusals.find(id);
                refused != state->refusals.end() && refused->second) {
                refused->second();
            }
        },
        wait);
    return true;
}
