// What the info managers of the campaign need of their neighbours besides sending: the reply
// side of the request layer, custom events and the toast. Each owner installs itself when it is
// created; tests install fakes. Nothing is called while a link is missing.
#pragma once

#include "app/net/RequestID.h"

#include <functional>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

/// A reply handler: the decoded reply message of its id.
using ReplyCallback = std::function<void(const google::protobuf::Message& reply)>;

/// The reply side of the request layer.
class ReplyRegistry {
public:
    virtual ~ReplyRegistry() = default;
    /// Appends a handler for the replies of `msgType`.
    virtual void registerCallback(td::RequestID msgType, ReplyCallback callback) = 0;
};

ReplyRegistry* GetReplyRegistry();
void SetReplyRegistry(ReplyRegistry* registry);

/// Sends a custom event with its text payload (td::dispatchEvent once installed).
using EventSink = std::function<void(std::string_view name, const std::string& payload)>;
void SetEventSink(EventSink sink);
void DispatchInfoEvent(std::string_view name, const std::string& payload = {});

/// Shows a toast with the text of a code (alert once installed).
using AlertSink = std::function<void(const std::string& textCode)>;
void SetAlertSink(AlertSink sink);
void AlertInfo(const std::string& textCode);
