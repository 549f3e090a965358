// The message table of the game protocol: for every message id the message that encodes its
// request and the one that decodes its reply, and the descriptor files that define them.
#pragma once

#include "app/net/RequestID.h"

#include <array>
#include <span>
#include <string_view>

/// One row of the table. Names are full names ("korvat.JoinGameRequest"); an empty name is an
/// absent one: an empty request name sends the request without body, an empty reply name skips
/// a reply block of that id.
struct ProtobufMsgNames {
    td::RequestID id;
    std::string_view request;
    std::string_view reply;
};

class ProtobufMsgConfig {
public:
    /// Every row, one per RequestID member, in rising order of the ids.
    static std::span<const ProtobufMsgNames> GetAll();
    /// The row of a message id, or nullptr when the number is no RequestID (as a reply block from
    /// the server may carry).
    static const ProtobufMsgNames* Get(td::RequestID id);
    /// The compiled descriptor files ("pb/<file>.pb") in the order they are registered. Each one
    /// holds its imports, so each can be registered on its own.
    static const std::array<std::string_view, 21>& GetDescriptorFiles();
};
