// Hands arbitrary bytes, decoded as the reply message of a row of the message table, to the
// handlers the game registers for it (the player model and the player-side managers, the info
// managers' mission replies), through the request layer as a server's reply arrives: none may
// crash, whatever a hostile server sends. The model keeps its state from input to input (a
// join, then loads, then pushes) and is reset now and then, as a logout does.
// Input: two bytes pick the row, one byte of flags (bit 0: the request carried a record; bit 1:
// a mission result was a counter-attack), then the reply's body.
#include "GameReplies.h"

#include "app/info/MissionInfoManager.h"
#include "app/net/ProtobufMsgConfig.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<const ProtobufMsgNames*> g_rows;  ///< rows with a reply message

/// A record of every field some handler reads from the request it answers.
engine::Value requestRecord(int n) {
    engine::Value record = engine::Value::table();
    record.set("fid", std::to_string(n % 7));
    record.set("type", n % 3);
    record.set("tid", n);
    record.set("item_id", n % 2 ? 1 : 50000);
    record.set("s_time", 0);
    record.set("e_time", n * 1000);
    record.set("mission_id", 1000 + n % 4);
    record.set("id", n);
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzgame::BringUpGame();
    for (const ProtobufMsgNames& row : ProtobufMsgConfig::GetAll()) {
        if (!row.reply.empty()) {
            g_rows.push_back(&row);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3 || size > 3 + 60000) {
        return 0;
    }
    const ProtobufMsgNames& row = *g_rows[((data[0] << 8) | data[1]) % g_rows.size()];
    const std::string body(reinterpret_cast<const char*>(data + 3), size - 3);
    std::unique_ptr<google::protobuf::Message> reply = TDHttpRequest::NewMessage(row.reply);
    if (!reply || !reply->ParseFromString(body)) {
        return 0;  // the layer refuses it before any handler sees it
    }
    if (row.id == td::RequestID::AddMission_req) {
        MissionInfoManager::GetInstance()->SendAddMissionRequest(1000, {1, 3}, data[2] & 2);
    } else if (row.id == td::RequestID::BuyMissionTime) {
        MissionInfoManager::GetInstance()->SendBuyMissionRequest(1000);
    }
    fuzzgame::Deliver(row.id, body,
                      data[2] & 1 ? requestRecord(size > 3 ? data[3] : 0) : engine::Value());
    return 0;
}
