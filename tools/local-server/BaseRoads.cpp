/*
 * Sells one level of the mission or arena skill for gold, with one shared routine behind both
 * messages. It loads the account's stored JoinGame record, checks the camp level, the price row
 * and the gold in that order, and changes only its local copy until the write succeeds. The wallet
 * push then carries the same record that was stored.
 */
#include "BaseRoads.h"

#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RoadMessages.h"

#include <optional>

namespace localserver {

namespace {

using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);

/// The gold a step from `level` costs: the skill cost of that level's own row.
std::optional<int> stepPrice(int level) {
    // Stays empty when the table has no row for the level, which the caller takes as the top
    // level; a row without a cost gives 0, a free step.
    std::optional<int> price;
    info::ForEachRow("Config/base.csv", [&](const info::Row& row, int id) {
        if (id == level) {
            price = row.Whole("skill_cost").value_or(0);
        }
    });
    return price;
}

void refuse(GameReply& reply, RequestID id, td::ErrorCode error) {
    korvat::ErrorProto notice;
    notice.set_error_id(td::toInt(error));
    reply.add(RequestID::ServerInfo, notice);
    reply.add(id, stateReply(kFail));
}

void raise(PlayerRoads& players, long long account, RequestID id, bool mission,
           GameReply& reply) {
    auto detail = storedReply<korvat::UserDetail>(players, account, RequestID::JoinGame);
    // An unset level counts as 1, so the first step pays row 1 and stores 2.
    const int level = std::max(1, mission ? detail.mission_level() : detail.arena_level());
    if (level >= detail.camp()) {
        refuse(reply, id, td::ErrorCode::BASE_LEVEL_LOW);
        return;
    }
    const std::optional<int> price = stepPrice(level);
    if (!price) {
        refuse(reply, id, td::ErrorCode::LEVEL_MAX);
        return;
    }
    if (*price > detail.gold()) {
        refuse(reply, id, td::ErrorCode::GOLD_NOT_ENOUGH);
        return;
    }
    detail.set_gold(detail.gold() - *price);
    if (mission) {
        detail.set_mission_level(level + 1);
    } else {
        detail.set_arena_level(level + 1);
    }
    // Success is answered after the write, so a failed one leaves the stored gold and level as
    // they were.
    if (!players.storeReply(account, RequestID::JoinGame, detail)) {
        reply.add(id, stateReply(kFail));
        return;
    }
    reply.add(id, stateReply(kSuccess));
    addWallet(reply, detail);
}

}  // namespace

void InstallBaseRoads(LocalServer& server, PlayerRoads& players) {
    for (const bool mission : {true, false}) {
        const RequestID id = mission ? RequestID::UpgradeMissionRes : RequestID::UpgradeArenaRes;
        server.addGameHandler(id, [&players, id, mission](const GameRequest& from,
                                                          const MessageBlock&, GameReply& reply) {
            raise(players, *from.accountId, id, mission, reply);
        });
    }
}

}  // namespace localserver
