#include "app/info/InfoLinks.h"

#include <utility>

namespace {
ReplyRegistry* s_replyRegistry = nullptr;
EventSink s_eventSink;
AlertSink s_alertSink;
}  // namespace

ReplyRegistry* GetReplyRegistry() {
    return s_replyRegistry;
}

void SetReplyRegistry(ReplyRegistry* registry) {
    s_replyRegistry = registry;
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
