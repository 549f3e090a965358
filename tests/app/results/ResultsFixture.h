// The world the battle-result tests run in: fixture missions of every mode on the shipped test
// lane, the shipped tables behind them, a request layer over a fake HTTP client (or the local
// server), a recorder of the requests the battle sends, the scene pause requests and the scenes
// entered, and the result events dispatched.
#pragma once

#include "app/GameControl.h"
#include "app/GameDataManager.h"
#include "app/MyApp.h"
#include "app/info/MissionInfoManager.h"
#include "app/info/PokedexInfoManager.h"
#include "app/info/RequestSender.h"
#include "app/net/NetTestSupport.h"
#include "app/trigger/TriggerLinks.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Scheduler.h"

#include "support/FixtureTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace resultstest {

// Fixture missions (the mission id is the map id unless said otherwise).
constexpr int kCampaign = 1005;  ///< star pairs (1, 50), (3, 0), (4, 300)
constexpr int kSideMode = 6001;
constexpr int kTrial = 7010;
constexpr int kGuide = 8010;
constexpr int kArena = 1105;
constexpr int kRob = 1107;
constexpr int kCollect = 1109;
constexpr int kGuildWar = 1110;

/// Records what the battle sends instead of sending it.
struct RecordingSender : RequestSender {
    struct Sent {
        td::RequestID id;
        engine::Value fields;
    };
    std::vector<Sent> sent;
    void Send(td::RequestID msgType, const engine::Value& sendData, bool) override {
        sent.push_back({msgType, sendData});
    }
    std::vector<td::RequestID> ids() const {
        std::vector<td::RequestID> list;
        for (const Sent& s : sent) {
            list.push_back(s.id);
        }
        return list;
    }
};

class ResultsTest : public nettest::NetFixture {
protected:
    void SetUp() override {
        static const char* const missions =
            "id,name,map,type,play_mode,time,resource,camp_num,star_level,vit\n"
            "int,char,char,int,int,int,int,int,char,int\n"
            "1005,m,Map/test_lane,0,0,0,0,0,1#50|3#0|4#300,0\n"
            "1006,m,Map/test_lane,0,0,0,0,0,,0\n"
            "999,m,Map/test_lane,0,0,0,0,0,1#0,0\n"
            "6001,m,Map/test_lane,0,0,0,0,0,,0\n"
            "7010,m,Map/test_lane,8,0,0,0,0,,0\n"
            "8010,m,Map/test_lane,0,0,0,0,0,,0\n"
            "1105,m,Map/test_lane,5,0,0,0,0,,0\n"
            "1107,m,Map/test_lane,7,0,0,0,0,,0\n"
            "1109,m,Map/test_lane,9,0,0,0,0,,0\n"
            "1110,m,Map/test_lane,10,0,0,0,0,,0\n";
        static const testsupport::FixtureTable tables[] = {{"Config/mission.csv", missions}};
        static const bool shipped = [] {
            engine::FileUtils::getInstance().addSearchPath(
                (testsupport::sourceDir() / "res").string());
            return true;
        }();
        (void)shipped;
        testsupport::InstallFixtureTables(tables);

        NetFixture::SetUp();
        GameControl::ClearValueForType(td::GameControlType::SwichScene);
        NetLinks::Get().getBy = [](const std::string& code) { return code; };
        NetLinks::Get().getWayOut = [] {
            return GameDataManager::GetInstance()->GetResultWayOut();
        };
        TriggerLinks::Get().setScenePause = [this](bool pause) { pauses += pause ? 1 : -1; };
        for (const char* name : {"ClearScene", "BattleScene"}) {
            MyApp::RegisterScene(name, [this, name](const engine::Value& args) {
                entered.push_back(describeScene(name, args));
                return engine::Scene::create();
            });
        }
        for (std::string_view name : {td::FIGHT_WIN, td::FIGHT_LOSE, td::NEW_MONSTER_TIP}) {
            engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                std::string(name), [this](engine::EventCustom& event) {
                    events.raised.emplace_back(event.getEventName(), event.getPayload());
                });
        }
        SetRequestSender(&recorder);
    }

    void TearDown() override {
        SetRequestSender(nullptr);
        TriggerLinks::Get() = TriggerLinks{};
        for (const char* name : {"ClearScene", "BattleScene"}) {
            MyApp::RegisterScene(name, nullptr);
        }
        // The result records that never got a reply here.
        MissionInfoManager::GetInstance()->ForgetRequests();
        PokedexInfoManager::GetInstance()->ForgetRequests();
        GameControl::ClearValueForType(td::GameControlType::Login);
        engine::Director::getInstance()->getScheduler()->setTimeScale(1);
        NetFixture::TearDown();
    }

    GameDataManager* battle() const { return GameDataManager::GetInstance(); }
    void setMap(int mapId, std::optional<int> missionId = std::nullopt) {
        battle()->SetBattleSeed(7);
        ASSERT_TRUE(battle()->SetGameMap(mapId, missionId));
    }

    /// "BattleScene", "ClearScene 2 27" (scene type and module), "ClearScene 2 -" (no module),
    /// "ClearScene 1" (the logout's).
    static std::string describeScene(const char* name, const engine::Value& args) {
        std::string text = name;
        if (args.isNumber()) {
            text += " " + std::to_string(args.asInt());
        } else if (args.isTable()) {
            const engine::Value& module = args.get("module");
            text += " " + std::to_string(args.get("sceneType").asInt()) + " " +
                    (module.isNil() ? "-" : std::to_string(module.asInt()));
        }
        return text;
    }

    RecordingSender recorder;
    int pauses = 0;
    std::vector<std::string> entered;
};

}  // namespace resultstest
