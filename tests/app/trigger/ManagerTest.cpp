// What is tested: the trigger manager's loads, update pass, event delivery and removal, and the
// win and lose rules of the shipped table on every map type.
// Setup: fixture missions of each map type on a small map; tables written as the table file is.
// Expected: triggers fire at the pass after their conditions hold, in ascending id; the rules
// give the outcome of each fact on each map type.
#include "TriggerFixture.h"

#include "app/ModuleControl.h"
#include "app/layers/BaseDlg.h"
#include "app/trigger/BattleTriggers.h"
#include "support/TestSupport.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace triggertest {
namespace {

using CT = td::ConditionType;

TriggerBase* Loaded(int id) {
    return TriggerManager::GetInstance()->GetTriggerById(id);
}

TEST_F(TriggerTest, EmptyAndFiresAtOnceButEmptyOrNeverFires) {
    useTable(R"([
      {"id": 10, "triggerType": 1, "mapType": 0, "className": "TroopTrigger"},
      {"id": 11, "triggerType": 1, "mapType": 0, "conditionType": 1, "className": "TroopTrigger"}
    ])");
    setMap(MissionOf(td::MapType::TuiTa));
    loadBattleTriggers();
    pass();
    EXPECT_TRUE(Loaded(10)->IsActive());
    step(1);
    EXPECT_FALSE(Loaded(11)->IsActive());
}

TEST_F(TriggerTest, LoopFiresOncePerPassAndClearsItsLatches) {
    useTable(R"([{"id": 10, "triggerType": 1, "mapType": 100, "loop": true,
      "className": "GamePauseTrigger", "pause": true,
      "conditions": [{"type": 6, "monsterId": 5001}]}])");
    setMap(MissionOf(td::MapType::Rob));
    loadBattleTriggers();
    const TriggerEvent birth(CT::MonsterBirth, {{"monsterId", 5001}});
    manager()->SendEvent(birth);
    manager()->SendEvent(birth);
    pass();
    EXPECT_FALSE(Loaded(10)->GetConditions().front()->IsSatisfy());
    EXPECT_FALSE(Loaded(10)->IsActive());
    pass();
    EXPECT_EQ(calls, std::vector<std::string>{"pause+"});
    manager()->SendEvent(birth);
    pass();
    pass();
    EXPECT_EQ(calls, (std::vector<std::string>{"pause+", "pause+"}));
}

TEST_F(TriggerTest, AFactSentDuringAPassReachesLaterTriggersInThatPass) {
    // 11 reports AllHYRDead while the pass runs: 12 (later) fires in the same pass, 9 (earlier)
    // is latched and fires in the next.
    useTable(R"([
      {"id": 9, "triggerType": 1, "mapType": 0, "className": "TroopTrigger",
       "conditions": [{"type": 17}]},
      {"id": 10, "triggerType": 1, "mapType": 0, "className": "NewEffectTrigger",
       "effectIds": [], "conditions": [{"type": 6, "monsterId": 1}]},
      {"id": 11, "triggerType": 1, "mapType": 0, "className": "WalkOverTrigger",
       "triggerIds": [10]},
      {"id": 12, "triggerType": 1, "mapType": 0, "className": "TroopTrigger",
       "conditions": [{"type": 17}]}
    ])");
    setMap(MissionOf(td::MapType::TuiTa));
    loadBattleTriggers();
    manager()->Update(0);
    EXPECT_TRUE(Loaded(12)->IsActive());
    EXPECT_FALSE(Loaded(9)->IsActive());
    EXPECT_TRUE(Loaded(9)->GetConditions().front()->IsSatisfy());
    manager()->Update(0);
    EXPECT_TRUE(Loaded(9)->IsActive());
}

TEST_F(TriggerTest, ASecondTaskGuideLoadLeavesOneLiveCopy) {
    sceneType = td::SceneType::Main;
    useTable(R"([{"id": 100, "triggerType": 2, "className": "GuideTrigger", "group": 1,
      "conditions": [{"type": 28, "group": 7}]}])");
    manager()->AddTriggerByType(td::TriggerType::TaskGuide);
    manager()->AddTriggerByType(td::TriggerType::TaskGuide);
    const auto& copies = manager()->GetGroup(td::TriggerType::TaskGuide).at(100);
    ASSERT_EQ(copies.size(), 2u);
    manager()->SendEvent(TriggerEvent(CT::GuideBegin, {{"group", 7}}));
    step(0.1f);
    EXPECT_TRUE(copies[0]->IsActive());
    EXPECT_FALSE(copies[1]->IsActive());
    EXPECT_FALSE(copies[1]->GetConditions().front()->IsSatisfy());
    EXPECT_EQ(calls, std::vector<std::string>{"guide 1 @2"});
}

TEST_F(TriggerTest, MapTriggersRunOnlyInABattleButLatchAnywhere) {
    useTable(R"([{"id": 10, "triggerType": 0, "mapId": [1100, 1100], "className": "TroopTrigger",
      "conditions": [{"type": 6, "monsterId": 5001}]}])");
    setMap(MissionOf(td::MapType::TuiTa));
    loadBattleTriggers();
    ASSERT_EQ(manager()->GetGroup(td::TriggerType::MapId).at(1100).size(), 1u);
    sceneType = td::SceneType::Main;
    manager()->SendEvent(TriggerEvent(CT::MonsterBirth, {{"monsterId", 5001}}));
    pass();
    EXPECT_FALSE(Loaded(10)->IsActive());
    sceneType = td::SceneType::Battle;
    manager()->SetPause(true);
    pass();
    EXPECT_FALSE(Loaded(10)->IsActive());
    manager()->SetPause(false);
    pass();
    EXPECT_TRUE(Loaded(10)->IsActive());
}

TEST_F(TriggerTest, RemovalByIdReachesEveryMapTypeAndThePassGoesOn) {
    // 10 removes 11 (of every map type) while the pass runs; 12, after it, still fires.
    useTable(R"([
      {"id": 10, "triggerType": 1, "mapType": 0, "className": "NothingnessStateTrigger",
       "monsterId": 5001, "isAdd": true, "removeTriggerId": [11]},
      {"id": 11, "triggerType": 1, "mapType": 100, "className": "TroopTrigger"},
      {"id": 12, "triggerType": 1, "mapType": 100, "className": "TroopTrigger"}
    ])");
    setMap(MissionOf(td::MapType::TuiTa));
    spawnMonster(5001, {100, 100});
    loadBattleTriggers();
    ASSERT_TRUE(Loaded(11));
    pass();
    EXPECT_EQ(Loaded(11), nullptr);
    EXPECT_TRUE(Loaded(12)->IsActive());
}

// ---- the win and lose rules of the shipped table ----------------------------------------------

TriggerTable ShippedTable() {
    std::ifstream file(testsupport::sourceDir() / "res" / "Config" / "trigger.json");
    std::stringstream text;
    text << file.rdbuf();
    return ReadTriggerConfig(text.str(), "res/Config/trigger.json");
}

TEST_F(TriggerTest, TheWinAndLoseRulesOfEveryMapType) {
    // The facts, in the order of the outcome columns below.
    const std::vector<TriggerEvent> factList = {
        TriggerEvent(CT::HomeState, {{"isEnemy", true}}),
        TriggerEvent(CT::HomeState, {{"isEnemy", false}}),
        TriggerEvent(CT::ResourceEnough),
        TriggerEvent(CT::AllSideDead, {{"isEnemy", true}}),
        TriggerEvent(CT::AllSideDead, {{"isEnemy", false}}),
        TriggerEvent(CT::TimeOver, {{"timeOver", true}}),
        TriggerEvent(CT::MonsterHp, {{"monsterId", 9005}, {"hpRatio", 0}}),
    };
    // W wins, L loses, - neither: enemy base, own base, resources, enemy side, own side,
    // time over, vampire boss at 0. A met resource goal wins wherever it is reported; only the
    // ZhanLing, ZiYuan, Rob and Collect maps report one.
    const std::vector<std::pair<td::MapType, std::string>> rules = {
        {td::MapType::TuiTa, "WLW--LW"},    {td::MapType::ZhanLing, "-LW--LW"},
        {td::MapType::Boss, "--WW-LW"},     {td::MapType::FangShou, "-LWW--W"},
        {td::MapType::ZiYuan, "-LW--LW"},   {td::MapType::PVP, "-LWWLLW"},
        {td::MapType::Endless, "-LW---W"},  {td::MapType::Rob, "--W--WW"},
        {td::MapType::Trial, "--WWLLW"},    {td::MapType::Collect, "--W--WW"},
        {td::MapType::PVPGuild, "-LWWLLW"}, {td::MapType::Bomb, "--WWWWW"},
    };
    const TriggerTable shipped = ShippedTable();
    for (const auto& [mapType, outcomes] : rules) {
        for (std::size_t i = 0; i < factList.size(); ++i) {
            SCOPED_TRACE(fmt::format("map type {}, fact {}", td::toInt(mapType), i));
            GameControl::ClearValueForType(td::GameControlType::SwichScene);
            calls.clear();
            scene->removeAllChildren();
            SetTriggerConfig(shipped);
            setMap(MissionOf(mapType));
            manager()->AddTriggerByType(td::TriggerType::MapType, td::toInt(mapType));
            manager()->SendEvent(factList[i]);
            step(0.6f);
            const char expected = outcomes[i];
            EXPECT_EQ(outcome(), expected == 'W' ? "win" : expected == 'L' ? "lose" : "");
        }
    }
}

// The task guide leads on where no entry of the home screen comes between two tutorial groups:
// once group 2's speech has ended the chapter map opens (its pointer waits there), and the end
// of group 3 starts the first of groups 4 and 5 that is not over.
TEST_F(TriggerTest, TheTaskGuideOpensTheChapterMapInGroup2AndGoesOnAfterGroup3) {
    sceneType = td::SceneType::Main;
    SetTriggerConfig(ShippedTable());
    int mapsOpened = 0;
    g_MC().RegisterModule(td::UIModule::Mission, [&](const engine::Value&, const std::vector<int>&) {
        ++mapsOpened;
        return engine::Ptr<BaseDlg>();
    });
    manager()->AddTriggerByType(td::TriggerType::TaskGuide);
    step(0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"guide 1,2,3,4,5 @2"});

    const auto stepEnd = [](int group, int index) {
        return TriggerEvent(CT::GuideStepEnd, {{"guideGroup", group}, {"guideIdx", index}});
    };
    for (const TriggerEvent& other : {stepEnd(1, 1), stepEnd(2, 2), stepEnd(4, 1)}) {
        manager()->SendEvent(other);
    }
    step(0.1f);
    EXPECT_EQ(mapsOpened, 0);
    manager()->SendEvent(stepEnd(2, 1));
    step(0.1f);
    EXPECT_EQ(mapsOpened, 1);

    for (int group : {1, 2, 4}) {
        manager()->SendEvent(TriggerEvent(CT::GuideEnd, {{"group", group}}));
    }
    step(0.1f);
    EXPECT_EQ(calls.size(), 1u);
    manager()->SendEvent(TriggerEvent(CT::GuideEnd, {{"group", 3}}));
    step(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"guide 1,2,3,4,5 @2", "guide 4,5 @2"}));
    g_MC().RegisterModule(td::UIModule::Mission, nullptr);
}

TEST_F(TriggerTest, WhenBothRulesHoldInOnePassTheWinComesFirst) {
    SetTriggerConfig(ShippedTable());
    setMap(MissionOf(td::MapType::PVP));
    loadBattleTriggers();
    manager()->SendEvent(TriggerEvent(CT::AllSideDead, {{"isEnemy", false}}));
    manager()->SendEvent(TriggerEvent(CT::AllSideDead, {{"isEnemy", true}}));
    pass();
    EXPECT_TRUE(Loaded(1)->IsActive());
    EXPECT_TRUE(Loaded(2)->IsActive());
    step(0.6f);
    // Equal delays run in the order they were set: GameWin ends the battle (one pause
    // request), GameLose finds it over.
    EXPECT_EQ(outcome(), "win");
    EXPECT_EQ(calls, std::vector<std::string>{"pause+"});
}

TEST_F(TriggerTest, TheLastEnemysDeathWinsADefenceBattle) {
    SetTriggerConfig(ShippedTable());
    setMap(MissionOf(td::MapType::FangShou));
    loadBattleTriggers();
    battle()->SetSingleCreateAll(true);
    std::shared_ptr<Actor> monster = spawnMonster(5001, {100, 100});
    monster->ChangeHp(-monster->GetCurHp(), false, nullptr);
    EXPECT_EQ(outcome(), "");  // never inside the reporter's call
    step(0.6f);
    EXPECT_EQ(outcome(), "win");
}

}  // namespace
}  // namespace triggertest
