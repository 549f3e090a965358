// What the info managers of the campaign need of their neighbours besides sending: the reply
// side of the request layer, custom events and the toast. Each owner installs itself when it is
// created; tests install fakes. Nothing is called while a link is missing.
//
// The info managers live as long as the process, so their reply handlers are kept here, not by
// a registry: every registry installed, now or later, only forwards the replies of the ids that
// have handlers.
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
    /// From now on hands every reply of `msgType` to DeliverInfoReply. Asked once per id.
    virtual void forward(td::RequestID msgType) = 0;
};

ReplyRegistry* GetReplyRegistry();
/// Installs the registry and has it forward every id that has handlers.
void SetReplyRegistry(ReplyRegistry* registry);

/// Appends a handler for the replies of `msgType`, kept for the life of the process.
void RegisterInfoReply(td::RequestID msgType, ReplyCallback callback);
/// Runs the handlers of `msgType` in the order they were added.
void DeliverInfoReply(td::RequestID msgType, const google::protobuf::Message& reply);

/// Sends a custom event with its text payload (td::dispatchEvent once installed).
using EventSink = std::function<void(std::string_view name, const std::string& payload)>;
void SetEventSink(EventSink sink);
void DispatchInfoEvent(std::string_view name, const std::string& payload = {});

/// Shows a toast with the text of a code (alert once installed).
using AlertSink = std::function<void(const std::string& textCode)>;
void SetAlertSink(AlertSink sink);
void AlertInfo(const std::string& textCode);
