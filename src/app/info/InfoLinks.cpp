/*
 * Joins reply handlers to a registry whichever of the two arrives first: ids registered early are
 * forwarded when a registry is installed, later ones at once. Replies then come back through
 * DeliverInfoReply, which looks the handlers up by id. The event and toast sinks are single slots,
 * and a call made while its slot is empty is dropped.
 */
#include "app/info/InfoLinks.h"

#include <map>
#include <utility>
#include <vector>

namespace {
// Not owned here; setting null detaches it, and the handlers stay for the next one.
ReplyRegistry* s_replyRegistry = nullptr;

std::map<td::RequestID, std::vector<ReplyCallback>>& replyHandlers() {
    static std::map<td::RequestID, std::vector<ReplyCallback>> handlers;
    return handlers;
}
EventSink s_eventSink;
AlertSink s_alertSink;
}  // namespace

ReplyRegistry* GetReplyRegistry() {
    return s_replyRegistry;
}

void SetReplyRegistry(ReplyRegistry* registry) {
    s_replyRegistry = registry;
    if (registry) {
        for (const auto& [msgType, handlers] : replyHandlers()) {
            registry->forward(msgType);
        }
    }
}

void RegisterInfoReply(td::RequestID msgType, ReplyCallback callback) {
    std::vector<ReplyCallback>& handlers = replyHandlers()[msgType];
    handlers.push_back(std::move(callback));
    // Only an id's first handler asks for forwarding; a second finds size 2 and shares it.
    if (handlers.size() == 1 && s_replyRegistry) {
        s_replyRegistry->forward(msgType);
    }
}

void DeliverInfoReply(td::RequestID msgType, const google::protobuf::Message& reply) {
    auto found = replyHandlers().find(msgType);
    if (found == replyHandlers().end()) {
        return;
    }
    // Adding to the stored vector could reallocate it mid-loop; a handler added now first runs at
    // the next reply.
    const std::vector<ReplyCallback> handlers = found->second;  // a handler may add handlers
    for (const ReplyCallback& handler : handlers) {
        handler(reply);
    }
}

void SetEventSink(EventSink sink) {
    s_eventSink = std::move(sink);
}

void DispatchInfoEvent(std::string_view name, const std::string& payload) {
    if (s_eventSink) {
        s_eventSink(name, payload);
    }
}

void SetAlertSink(AlertSink sink) {
    s_alertSink = std::move(sink);
}

void AlertInfo(const std::string& textCode) {
    if (s_alertSink) {
        s_alertSink(textCode);
    }
}
