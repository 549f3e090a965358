// What is tested: the wave plan's reader on a plan of every feature and on a table of malformed
// plans, and the spawner on the fixture lanes: the first monster after its tip's countdown, the
// groups' rotation, a closed path, a wave held by "^" until released, the end of a plan reported
// once, the endless plan's second pass and the defence map's wave counter.
#include "SceneFixture.h"

#include "app/info/RequestSender.h"
#include "app/layers/battle/TroopTip.h"
#include "app/scenes/MonsterPlan.h"
#include "app/utils/EventUtils.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scenetest {
namespace {

TEST(MonsterPlanTest, ReadsTipsSubWavesGroupsPathsAndReward) {
    ParsedMonsterPlan plan =
        ParseMonsterPlan("100#1|5#4#301|3&301#3|1%5:302#2|1#f2@303#1|3$50;^#2|1#6#5|1@6|2&7#9#2|3;");
    ASSERT_FALSE(plan.error);
    ASSERT_EQ(plan.waves.size(), 2u);
    const MonsterPlan& first = plan.waves[0];
    EXPECT_EQ(first.reward, 50);
    ASSERT_EQ(first.tipInfo.size(), 1u);
    const TroopTipInfo& tip = first.tipInfo[0];
    EXPECT_EQ(tip.waitTime, 100);
    EXPECT_EQ(tip.pathID, 1);
    EXPECT_EQ(tip.pathIndex, 5);
    EXPECT_EQ(tip.dir, 4);
    ASSERT_EQ(tip.monstInfo.size(), 1u);
    EXPECT_EQ(tip.monstInfo[0].monstId, 301);
    EXPECT_EQ(tip.monstInfo[0].monstNum, 3);
    ASSERT_EQ(first.monstInfos.size(), 2u);
    EXPECT_EQ(first.monstInfos[0].nextWait, 5);
    const MonsterGroup& a = first.monstInfos[0].subMonstInfos.at(0);
    EXPECT_EQ(a.id, 301);
    EXPECT_EQ(a.num, 3);
    EXPECT_EQ(a.count, 0);
    ASSERT_EQ(a.paths.size(), 1u);
    EXPECT_FALSE(a.paths[0].bInverted);
    EXPECT_FALSE(first.monstInfos[1].nextWait);
    const auto& second = first.monstInfos[1].subMonstInfos;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].id, 302);
    EXPECT_EQ(second[0].num, 2);
    ASSERT_EQ(second[0].paths.size(), 2u);
    EXPECT_EQ(second[0].paths[1].pathID, 2);
    EXPECT_TRUE(second[0].paths[1].bInverted);
    EXPECT_EQ(second[1].id, 303);
    EXPECT_TRUE(second[1].enemy);
    EXPECT_EQ(second[1].type, td::ActorType::Monster);
    // "^" holds; a tip lists several monsters; the last "#" field of a group is its count.
    const MonsterPlan& held = plan.waves[1];
    EXPECT_EQ(held.tipInfo[0].waitTime, -1);
    EXPECT_EQ(held.tipInfo[0].monstInfo.size(), 2u);
    EXPECT_EQ(held.monstInfos[0].subMonstInfos[0].num, 2);
    EXPECT_FALSE(held.reward);
    EXPECT_EQ(PlanMonsterIds(plan.waves), (std::vector<int>{301, 302, 303, 7}));
}

TEST(MonsterPlanTest, NoPlanAndAnEmptyPlanHoldNoWaves) {
    for (const char* text : {"0", ""}) {
        ParsedMonsterPlan plan = ParseMonsterPlan(text);
        EXPECT_TRUE(plan.waves.empty());
        EXPECT_FALSE(plan.error);
    }
}

TEST(MonsterPlanTest, MalformedPlansAreRefusedNamingThePiece) {
    struct Case {
        const char* plan;
        const char* token;
    };
    const Case cases[] = {
        {"100#1|5#4&301#3|1", "100#1|5#4"},                 // a tip of three fields
        {"x#1|5#4#301|3&301#3|1", "x"},                     // a wait that is no number
        {"5#15#4#301|3&301#3|1", "15"},                     // a tip's place without "|"
        {"5#1|5#4#301&301#3|1", "301"},                     // a tip's monster without a count
        {"5#1|5#4#301|3", "5#1|5#4#301|3"},                 // no monsters after "&"
        {"5#1|5#4#301|3&301|1", "301|1"},                   // a group without a count
        {"5#1|5#4#301|3&301#|1", ""},                       // an empty count
        {"5#1|5#4#301|3&301#3", "301#3"},                   // a group without a path
        {"5#1|5#4#301|3&301#3|1#", "301#3|1#"},             // a path entry without an id
        {"5#1|5#4#301|3&301#3|f", "f"},                     // a reversed path without an id
        {"5#1|5#4#301|3&301#3|1%x", "x"},                   // a wait after a sub-wave
        {"5#1|5#4#301|3&301#3|1$x", "x"},                   // a reward
        {"5#1|5#4#301|3&301#3|1;x&301#3|1", "x"},           // a later wave
        {"5#122222222222222222|5#4#301|3&301#3|1", "122222222222222222"},  // no int holds it
        {"5#1|5#4#301|3&301#3|122222222222222222", "122222222222222222"},  // nor this path id
    };
    for (const Case& c : cases) {
        ParsedMonsterPlan plan = ParseMonsterPlan(c.plan);
        ASSERT_TRUE(plan.error) << c.plan;
        EXPECT_EQ(plan.error->token, c.token) << c.plan;
        EXPECT_TRUE(plan.waves.empty()) << c.plan;
        const std::string line = DescribePlanError(1002, *plan.error);
        EXPECT_NE(line.find("1002"), std::string::npos) << line;
        EXPECT_NE(line.find("\"" + std::string(c.token) + "\""), std::string::npos) << line;
    }
}

/// Records the requests the spawner sends.
class RecordingSender : public RequestSender {
public:
    void Send(td::RequestID msgType, const engine::Value&, bool) override {
        sent.push_back(msgType);
    }
    std::vector<td::RequestID> sent;
};

using WavesTest = SceneTest;

TEST_F(WavesTest, TheFirstMonsterComesWhenItsTipsCountdownEnds) {
    BattleScene* scene = startBattle(kTuiTa);
    ASSERT_EQ(scene->GetTroopTips().size(), 1u);
    const TroopTip& tip = *scene->GetTroopTips()[0];
    EXPECT_EQ(tip.GetInfo().index, 1);
    EXPECT_FALSE(tip.GetInfo().bFly);
    // The tip's wait plus 2 s is the spawn wait; its countdown ends first.
    EXPECT_DOUBLE_EQ(battle()->GetEndTime(), 7);
    tick(4.9f);
    EXPECT_TRUE(enemyIds().empty());
    tick(0.2f);
    EXPECT_EQ(enemyIds(), std::vector<int>{5001});
    EXPECT_TRUE(scene->GetTroopTips().empty());
    ASSERT_EQ(factsOf(td::ConditionType::BeforeRefreshMonster).size(), 1u);
}

TEST_F(WavesTest, GroupsTakeTurnsAOneGapApart) {
    startBattle(kRotation);
    std::vector<int> order;
    for (int second = 0; second < 5; ++second) {
        tick(float(td::NewActorGap));
        order = enemyIds();
    }
    EXPECT_EQ(order, (std::vector<int>{5001, 5002, 5001, 5001}));
}

TEST_F(WavesTest, AGroupOnAClosedPathSpawnsNothing) {
    enterBattle(kPaths);
    battle()->AddClearPath({2});
    tick(8);
    EXPECT_EQ(enemyIds(), std::vector<int>{5001});
}

TEST_F(WavesTest, AHeldWaveWaitsForItsRelease) {
    BattleScene* scene = startBattle(kHeld);
    ASSERT_EQ(scene->GetTroopTips().size(), 1u);
    EXPECT_LT(battle()->GetEndTime(), 0);
    tick(20);
    EXPECT_TRUE(enemyIds().empty());
    engine::Value release = engine::Value::table();
    release.set("index", -1);
    td::dispatchEvent(td::TROOP_TIME_OVER, release);
    EXPECT_TRUE(scene->GetTroopTips().empty());
    frameOnce();
    EXPECT_EQ(enemyIds(), std::vector<int>{5001});
}

TEST_F(WavesTest, TheEndOfThePlanIsReportedOnce) {
    startBattle(kTuiTa);
    tick(20);
    EXPECT_EQ(enemyIds().size(), 2u);
    EXPECT_TRUE(battle()->IsSingleCreateAll());
    auto after = factsOf(td::ConditionType::AfterRefreshMonster);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].Get("waveCnt").asInt(), 1);
    EXPECT_FALSE(after[0].Get("isAdd").asBool());
}

TEST_F(WavesTest, AnEndlessPlanStartsOverWithTheLoopCounted) {
    RecordingSender sender;
    SetRequestSender(&sender);
    record(std::string(td::ADD_WAVE));
    startBattle(kEndless);
    tick(30);
    SetRequestSender(nullptr);
    std::vector<int> counts;
    for (const std::string& payload : received[std::string(td::ADD_WAVE)]) {
        std::optional<engine::Value> wave = td::toTable(payload);
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->get("maxWave").asInt(), 3);
        counts.push_back(int(wave->get("curCount").asInt()));
    }
    ASSERT_GE(counts.size(), 6u);
    EXPECT_EQ(std::vector<int>(counts.begin(), counts.begin() + 6),
              (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_GE(battle()->GetMonsterWave(), 2);
    const auto fights = std::count(sender.sent.begin(), sender.sent.end(), td::RequestID::EndlessFight);
    EXPECT_EQ(fights, std::ptrdiff_t(factsOf(td::ConditionType::AfterRefreshMonster).size()));
    EXPECT_EQ(std::count(sender.sent.begin(), sender.sent.end(), td::RequestID::EndlessFightStart), 1);
}

TEST_F(WavesTest, ADefenceMapCountsItsWavesFromZero) {
    record(std::string(td::ADD_WAVE));
    startBattle(kFangShou);
    tick(10);
    std::vector<int> counts;
    for (const std::string& payload : received[std::string(td::ADD_WAVE)]) {
        counts.push_back(int(td::toTable(payload)->get("curCount").asInt()));
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace scenetest
