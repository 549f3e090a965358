/*
 * Answers two achievement requests of the game. A grant is checked against the ids read from the
 * achievement table at installation, and nothing is stored for it. A progress report loads the
 * account's stored counts, raises the one of its kind and stores the list again under the same
 * request id. The handlers keep a reference to the player records, which must outlive them.
 */
#include "AchievementRoads.h"

#include "app/info/InfoManager.h"
#include "app/net/MessageFraming.h"

#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RoadMessages.h"
#include "pb/AchievementProto.pb.h"

#include <memory>
#include <set>

namespace localserver {

void InstallAchievementRoads(LocalServer& server, PlayerRoads& players) {
    // Read once here: the handlers run on the server's own thread and share nothing with the
    // game's managers.
    auto known = std::make_shared<std::set<int>>();
    // The handler holds its own share of this set, so the ids live on after this function returns.
    info::ForEachRow("Config/achievement.csv",
                     [&](const info::Row&, int id) { known->insert(id); });
    server.addGameHandler(
        td::RequestID::AddAchieventment,
        [known](const GameRequest&, const MessageBlock& block, GameReply& reply) {
            korvat::AddAchievementRequest asked;
            asked.ParseFromArray(block.body.data(), static_cast<int>(block.body.size()));
            korvat::AddAchievementResponse granted;
            granted.set_state(td::toInt(known->count(asked.tid()) ? td::ResponseState::Success
                                                                  : td::ResponseState::Fail));
            reply.add(td::RequestID::AddAchieventment, granted);
        });
    // The account's count of each reported kind is stored as a list of {id = kind, num}.
    server.addGameHandler(
        td::RequestID::UpAchieventment,
        [&players](const GameRequest& request, const MessageBlock& block, GameReply& reply) {
            korvat::AddByTypeRequest asked;
            korvat::AddByTypeResponse answer;
            // Without an account there is nowhere to count, so this fails before touching the
            // stored list.
            if (!request.accountId || !parseBody(block, asked)) {
                answer.set_state(td::toInt(td::ResponseState::Fail));
                reply.add(td::RequestID::UpAchieventment, answer);
                return;
            }
            auto counts = storedReply<korvat::AchieventmentResponse>(
                players, *request.accountId, td::RequestID::UpAchieventment);
            korvat::AchieventmentProto* entry = nullptr;
            for (korvat::AchieventmentProto& kind : *counts.mutable_achieventmentproto()) {
                if (kind.id() == asked.type()) {
                    entry = &kind;
                }
            }
            // The first report of a kind adds its entry with a count of 0, which the step below
            // raises to 1.
            if (!entry) {
                entry = counts.add_achieventmentproto();
                entry->set_id(asked.type());
            }
            entry->set_num(entry->num() + 1);
            players.storeReply(*request.accountId, td::RequestID::UpAchieventment, counts);
            answer.set_state(td::toInt(td::ResponseState::Success));
            reply.add(td::RequestID::UpAchieventment, answer);
        });
}

}  // namespace localserver
