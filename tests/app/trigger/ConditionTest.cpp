// What is tested: the condition kinds' matching rules, as the manager latches them.
// Setup: one trigger per case with the single condition, on a TuiTa fixture map; the facts are
// sent through the manager.
// Expected: the condition is latched exactly when the case says; a latch is never undone by a
// later fact that does not match.
#include "TriggerFixture.h"

#include "app/trigger/condition/Conditions.h"
#include "support/GuideSupport.h"

namespace triggertest {
namespace {

using CT = td::ConditionType;

// One row of the table below. The events are sent in order and the latch is read once after the
// last; an empty list checks a condition that already holds when its trigger is loaded.
struct Case {
    const char* name;
    const char* condition;  ///< the condition as the table writes it
    std::vector<TriggerEvent> events;
    bool latched;
};

// Fields are compared for equality, and a field missing on both sides counts as equal: type 20
// without triggerId latches on a fact without one, but not on a fact with triggerId 3. Hit points
// are a threshold instead: with hpRatio 0.5, a fact of 0.6 does nothing, 0.5 latches, and the
// later 0.9 does not undo it.
TEST_F(TriggerTest, ConditionsLatchOnTheFactsThatFulfilThem) {
    // Needed by the case "guide group over at load", which gets no event and can hold only through
    // this state.
    groupsOver = {5};
    testsupport::SetForcedTutorialOver(false);  // main-line task 100 still open
    const std::vector<Case> cases = {
        {"any wave starts", R"({"type": 0, "waveCnt": [-1]})",
         {TriggerEvent(CT::BeforeRefreshMonster, {{"waveCnt", 7}})}, true},
        {"-1 is no wildcard once created", R"({"type": 9, "waveCnt": [-1]})",
         {TriggerEvent(CT::AfterRefreshMonster, {{"isAdd", false}, {"waveCnt", 7}})}, false},
        {"listed wave", R"({"type": 9, "waveCnt": [3]})",
         {TriggerEvent(CT::AfterRefreshMonster, {{"waveCnt", 3}})}, true},
        {"other wave", R"({"type": 0, "waveCnt": [3]})",
         {TriggerEvent(CT::BeforeRefreshMonster, {{"waveCnt", 2}})}, false},
        {"no wave list", R"({"type": 0})",
         {TriggerEvent(CT::BeforeRefreshMonster, {{"waveCnt", 1}})}, false},
        {"own base falls", R"({"type": 1, "mapType": 0, "isEnemy": true})",
         {TriggerEvent(CT::HomeState, {{"isEnemy", false}})}, false},
        {"enemy base on another map type", R"({"type": 1, "mapType": 3, "isEnemy": true})",
         {TriggerEvent(CT::HomeState, {{"isEnemy", true}})}, false},
        {"resource goal, map type not compared", R"({"type": 2, "mapType": 1})",
         {TriggerEvent(CT::ResourceEnough)}, true},
        {"time over, the event's map type not read", R"({"type": 5, "mapType": 0, "timeOver": true})",
         {TriggerEvent(CT::TimeOver, {{"mapType", 4}, {"timeOver", true}})}, true},
        {"hit points without hpRatio: only 0", R"({"type": 11, "monsterId": 9005})",
         {TriggerEvent(CT::MonsterHp, {{"monsterId", 9005}, {"hpRatio", 0.1}})}, false},
        {"half the hit points, then healed", R"({"type": 11, "monsterId": 9005, "hpRatio": 0.5})",
         {TriggerEvent(CT::MonsterHp, {{"monsterId", 9005}, {"hpRatio", 0.6}}),
          TriggerEvent(CT::MonsterHp, {{"monsterId", 9005}, {"hpRatio", 0.5}}),
          TriggerEvent(CT::MonsterHp, {{"monsterId", 9005}, {"hpRatio", 0.9}})},
         true},
        {"a field the fact lacks", R"({"type": 6, "monsterId": 5001})",
         {TriggerEvent(CT::MonsterBirth)}, false},
        {"a field both lack", R"({"type": 20})", {TriggerEvent(CT::ViewportMoveOver)}, true},
        {"a field only the fact has", R"({"type": 20})",
         {TriggerEvent(CT::ViewportMoveOver, {{"triggerId", 3}})}, false},
        {"barracks of the type in any slot", R"({"type": 29, "campType": 2})",
         {TriggerEvent(CT::BuildCamp, {{"campId", 4}, {"campType", 2}, {"level", 1}})}, true},
        {"barracks of another type", R"({"type": 29, "campType": 2, "level": 1})",
         {TriggerEvent(CT::BuildCamp, {{"campId", 4}, {"campType", 3}, {"level", 1}})}, false},
        {"guide step by group and index", R"({"type": 19, "group": 5, "guideIdx": 2})",
         {TriggerEvent(CT::GuideStepEnd, {{"guideGroup", 5}, {"guideIdx", 2}})}, true},
        {"guide group in the list", R"({"type": 28, "group": [3, 4]})",
         {TriggerEvent(CT::GuideBegin, {{"group", 4}})}, true},
        {"guide group over at load", R"({"type": 25, "group": 5})", {}, true},
        {"forced guide not over at load", R"({"type": 27, "over": false})", {}, true},
        {"buff changes never latch", R"({"type": 7})",
         {TriggerEvent(CT::AddOrRemoveBuff, {{"monsterId", 1}, {"isAdd", true}})}, false},
        {"all bosses dead when none is alive", R"({"type": 3, "mapType": 0})",
         {TriggerEvent(CT::AllBossDead, {{"deadBossCnt", 1}})}, true},
        {"a fact of another kind", R"({"type": 13, "monsterId": 5001})",
         {TriggerEvent(CT::MonsterBirth, {{"monsterId", 5001}})}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a cleared battle and an empty scene, so neither units nor latches
        // of the previous case can decide the next one.
        GameControl::ClearValueForType(td::GameControlType::SwichScene);
        scene->removeAllChildren();
        SetTriggerConfig(ReadTriggerConfig(
            std::string(R"([{"id": 10, "triggerType": 1, "mapType": 0, "className": "TroopTrigger",
                "conditions": [)") + c.condition + "]}]",
            "test"));
        setMap(MissionOf(td::MapType::TuiTa));
        // The trigger must exist before the facts are sent, because a fact reaches only conditions
        // that are already loaded. Conditions on past state, such as a finished guide group, are
        // settled by this point.
        loadBattleTriggers();
        TriggerBase* trigger = manager()->GetTriggerById(10);
        // The pointer is used right after the events, so a trigger that was not created ends the
        // test here.
        ASSERT_TRUE(trigger);
        for (const TriggerEvent& event : c.events) {
            manager()->SendEvent(event);
        }
        // The latch is read directly, with no pass run by the loop, so the result does not depend
        // on what the trigger's action would do.
        EXPECT_EQ(trigger->GetConditions().front()->IsSatisfy(), c.latched);
    }
}

// The condition is built by hand and asked directly, so the table can stay empty. The same fact is
// checked twice, and only the boss's death lies between: the answer comes from the bosses alive on
// the field, not from deadBossCnt in the fact.
TEST_F(TriggerTest, AllBossDeadWaitsForEveryBoss) {
    useTable(R"([])");
    setMap(MissionOf(td::MapType::TuiTa));
    ConditionInfo info{CT::AllBossDead, engine::Value::table()};
    // Map type 0 is the TuiTa map set above, so the map cannot be the reason for the first
    // refusal.
    info.fields.set("mapType", 0);
    AllBossDeadCondition condition(info);
    // The vampire boss: the guild boss (9010) keeps its HP whatever hits it.
    std::shared_ptr<Actor> boss = spawnMonster(9005, {100, 100});
    const TriggerEvent oneDead(CT::AllBossDead, {{"deadBossCnt", 1}});
    EXPECT_FALSE(condition.CheckSatisfy(oneDead));
    // Removes exactly the hit points that are left, which kills the boss whatever its table gives
    // it.
    boss->ChangeHp(-boss->GetCurHp(), false, nullptr);
    EXPECT_TRUE(condition.CheckSatisfy(oneDead));
}

// Half the size on each side of the centre gives x from 400 to 600 and y from 250 to 350, both
// ends included. So the corner (600, 250) is hit, while (601, 300) and (500, 249) miss by one
// pixel.
TEST_F(TriggerTest, AnAreaHitCoversTheRectangleWithItsEdges) {
    // A hit of 200 x 100 centred on (500, 300).
    const std::vector<std::pair<engine::Vec2, bool>> points = {
        {{600, 250}, true}, {{400, 350}, true}, {{500, 300}, true},
        {{601, 300}, false}, {{500, 249}, false}, {{399, 300}, false},
    };
    for (const auto& [point, inside] : points) {
        EXPECT_EQ(MapGunFireCondition::IsInHitRect({500, 300}, 200, 100, point), inside)
            << point.x << ", " << point.y;
    }
    // Without a live effect of that id nothing latches.
    ConditionInfo info{CT::MapGunFire, engine::Value::table()};
    // The condition is tied to an effect id, and this test creates no such effect. The fact sent
    // below is complete, with position and size, so the refusal comes from the absent effect and
    // not from a missing field.
    info.fields.set("caidanEffectId", 2213);
    MapGunFireCondition condition(info);
    EXPECT_FALSE(condition.CheckSatisfy(TriggerEvent(
        CT::MapGunFire, {{"pos", TriggerEvent::PointValue({500, 300})},
                         {"size", TriggerEvent::SizeValue({200, 100})}})));
}

}  // namespace
}  // namespace triggertest
