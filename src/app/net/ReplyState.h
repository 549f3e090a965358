// The one reading of a reply's "state" field. Screens of the two menu families answer it by
// two rules: the growth dialogs act only on a reply that says Success (no state is a refusal),
// the other menus refuse only a reply whose state is there and is not Success.
#pragma once

#include <google/protobuf/message.h>

#include <optional>

namespace td {

/// The reply's "state" when its message has such a whole-number field and the reply sets it
/// (an unset optional field reads as absent).
std::optional<int> GetReplyState(const google::protobuf::Message& reply);
/// The state is there and is ResponseState::Success.
bool IsReplySuccess(const google::protobuf::Message& reply);
/// The state is there and is not ResponseState::Success.
bool IsReplyRefused(const google::protobuf::Message& reply);

}  // namespace td
