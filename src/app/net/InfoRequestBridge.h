// Connects the info managers' small request interfaces (RequestSender, ReplyRegistry, the event
// and toast sinks) to the request layer, the game's event dispatcher and the toasts. Installed once
// at start-up, before the managers that register replies are made.
#pragma once

#include "engine/base/Value.h"

#include <google/protobuf/message.h>

#include <memory>

/// Installs the bridge; a second call does nothing.
void InstallInfoRequestBridge();

/// Fills the fields of `message` named in the table `fields` (numbers, texts, flags, nested
/// tables and lists of them); fields the table does not name stay unset, and names the message
/// does not have are skipped with a log line.
void FillMessage(google::protobuf::Message& message, const engine::Value& fields);

/// The request message of `msgType` filled from `fields`; nullptr when the id has no request
/// message or `fields` is nil (the request then goes without body).
std::shared_ptr<google::protobuf::Message> MakeRequestMessage(int msgType,
                                                              const engine::Value& fields);
