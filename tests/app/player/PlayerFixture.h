// The player-model tests' fixture: a fresh director and request layer over a fake HTTP client,
// the shipped tables on the search path, a manual wall clock, the player model built on top,
// and a way to hand the model a reply body as the server would send it.
#pragma once

#include "app/GameControl.h"
#include "app/UserDataManager.h"
#include "app/net/NetTestSupport.h"
#include "app/utils/LanguageManager.h"
#include "engine/platform/WallClock.h"

#include <string>
#include <utility>
#include <vector>

namespace playertest {

class PlayerFixture : public nettest::NetFixture {
protected:
    void SetUp() override {
        engine::WallClock::set(&clock);
        nettest::NetFixture::SetUp();
        engine::FileUtils::getInstance().addSearchPath((testsupport::sourceDir() / "res").string(),
                                                       true);
        g_LM().Init();
        for (std::string_view name :
             {td::ITEM_UPDATE, td::USERWEALTH_CHANGED, td::LOGIN_DATA_INITED, td::HERO_DATA_INITED,
              td::SOLDIER_DATA_INITED, td::FRIEND_DATA_INITED, td::TASK_UPDATE, td::ACTIVITY_INITED,
              td::MISSION_DATA_INITED}) {
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                std::string(name), [this](engine::EventCustom& event) {
                    events.raised.emplace_back(event.getEventName(), event.getPayload());
                });
        }
        model = UserDataManager::GetInstance();
    }

    void TearDown() override {
        GameControl::ClearValueForType(td::GameControlType::Login);
        nettest::NetFixture::TearDown();
        engine::WallClock::set(nullptr);
    }

    /// Sends a message of `id` and answers its post with `blocks`, as one reply body.
    void deliver(
        td::RequestID id,
        const std::vector<std::pair<td::RequestID, const google::protobuf::Message*>>& blocks) {
        layer->Send(MsgRecord{id, nullptr, {}}, true);
        frame();
        ASSERT_EQ(http->pending.size(), 1u);
        http->reply(0, 200, nettest::replyOf(blocks));
    }
    void deliver(td::RequestID id, const google::protobuf::Message& reply) {
        deliver(id, {{id, &reply}});
    }

    /// Joins with a reply of server time `sysTimeMs` and the given record.
    void join(int64_t sysTimeMs, const korvat::UserDetail& detail) {
        korvat::JoinGameResponse reply;
        reply.set_systime(sysTimeMs);
        *reply.mutable_userdetail() = detail;
        deliver(td::RequestID::JoinGame, reply);
    }

    engine::ManualWallClock clock{1000.0};
    UserDataManager* model = nullptr;
};

}  // namespace playertest
