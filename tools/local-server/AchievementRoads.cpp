#include "AchievementRoads.h"

#include "app/info/InfoManager.h"
#include "app/net/MessageFraming.h"

#include "LocalServer.h"
#include "pb/AchievementProto.pb.h"

#include <memory>
#include <set>

namespace localserver {

void InstallAchievementRoads(LocalServer& server) {
    // Read once here: the handlers run on the server's own thread and share nothing with the
    // game's managers.
    auto known = std::make_shared<std::set<int>>();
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
}

}  // namespace localserver
