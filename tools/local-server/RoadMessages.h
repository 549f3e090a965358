// What the servlet roads share to read a request and to answer it: the state reply, the body of
// a request parsed as its message, and a reply stored for the account read back.
#pragma once

#include "app/net/MessageFraming.h"

#include "PlayerRoads.h"
#include "pb/ErrorProto.pb.h"

namespace localserver {

inline korvat::StateResponse stateReply(int state) {
    korvat::StateResponse reply;
    reply.set_state(state);
    return reply;
}

template <typename Message>
bool parseBody(const MessageBlock& block, Message& message) {
    return message.ParseFromArray(block.body.data(), static_cast<int>(block.body.size()));
}

template <typename Message>
Message storedReply(PlayerRoads& players, long long account, td::RequestID id) {
    Message message;
    message.ParseFromString(players.loadReply(account, id));
    return message;
}

}  // namespace localserver
