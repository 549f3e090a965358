// What is tested: the trigger actions on the battle, the guide and single monsters.
// Setup: a TuiTa fixture map with a five-point path; each case loads its entries and runs
// passes; the fixture's links record what the actions ask of the scene, the units and the guide.
// Expected: each action's effect, its delays, and nothing done once its targets are gone.
#include "TriggerFixture.h"

#include "app/actor/ActorManager.h"
#include "app/actor/state/StateManager.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectManager.h"
#include "app/utils/constants/EventNames.h"
#include "engine/event/EventDispatcher.h"
#include "native/CGameTileMap.h"

#include <fmt/format.h>

#include <functional>

namespace triggertest {
namespace {

using CT = td::ConditionType;
using Calls = std::vector<std::string>;

/// One map-type entry of the TuiTa map that fires at the first pass.
std::string Entry(int id, const std::string& className, const std::string& fields,
                  const std::string& conditions = "[]") {
    // The doubled braces are fmt's escape for literal ones, so only the single {} pairs are
    // filled. The fields are pasted in as raw JSON members, without braces of their own; the comma
    // before them is written only when there are some, since a trailing comma would break the
    // JSON.
    return fmt::format(R"({{"id": {}, "triggerType": 1, "mapType": 0, "className": "{}",
        "conditions": {}{}{}}})",
                       id, className, conditions, fields.empty() ? "" : ", ", fields);
}

// Lets one test run many cases in a single fixture: load() tears the previous case down and
// installs the next table. It creates no triggers itself, so each case spawns its monsters after
// load() and then calls loadBattleTriggers() and pass().
class ActionTest : public TriggerTest {
protected:
    void load(const std::vector<std::string>& entries) {
        std::string list;
        for (const std::string& entry : entries) {
            list += (list.empty() ? "" : ",") + entry;
        }
        // The old battle is ended and its nodes removed before the records are cleared, so nothing
        // noted up to then counts for the new case. Table and map come last because they belong to
        // the new battle.
        GameControl::ClearValueForType(td::GameControlType::SwichScene);
        scene->removeAllChildren();
        calls.clear();
        facts.clear();
        useTable("[" + list + "]");
        setMap(MissionOf(td::MapType::TuiTa));
    }
    // Asks the current battle's map for the pixel position of a tile, so it can be used only after
    // load() has set the map.
    engine::Vec2 pathPoint(int column, int row) const {
        return battle()->GetGameMap()->GetPixelPosFromTilePos(engine::Vec2(column, row));
    }
};

// A pan is followed through three stages: just fired, half a second in, and well past its end. The
// report must come only after the delay, and the pause must be released by then. With autoPause
// false the pan still reports but never touches the pause.
TEST_F(ActionTest, TheCameraPanPausesTheBattleUntilItHasArrivedAndWaited) {
    struct Case {
        const char* fields;
        Calls whileWaiting, atTheEnd;
        bool reported;
    };
    const std::vector<Case> cases = {
        {R"("moveType": 4, "x": 100, "y": 200, "xOffset": 10, "delay": 1)", {"pause+"},
         {"pause+", "pause-"}, true},
        {R"("moveType": 3, "delay": 1, "autoPause": false)", {}, {}, true},
        {R"("moveType": 1, "delay": 1)", {}, {}, false},  // no own base: nothing at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        load({Entry(10, "ViewPortMoveTrigger", c.fields)});
        loadBattleTriggers();
        pass();
        // The entry does not loop, so a second pass must not fire it again: one "pause+" is
        // expected, not two.
        pass();
        EXPECT_EQ(calls, c.whileWaiting);
        step(0.5f);
        EXPECT_EQ(calls, c.whileWaiting);
        EXPECT_TRUE(factsOf(CT::ViewportMoveOver).empty());
        // Together with the earlier half second this makes 3.5 seconds, enough for the movement
        // and the one-second delay.
        step(3);
        EXPECT_EQ(calls, c.atTheEnd);
        const auto reports = factsOf(CT::ViewportMoveOver);
        // An assertion that ends the test here keeps front() below from being called on an empty
        // list.
        ASSERT_EQ(reports.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(reports.front().Get("triggerId").asInt(), 10);
        }
    }
}

// Each false takes one level away and each true gives one back; touch is expected while the sum is
// not below zero. Two false and one true leave -1, so touch stays off, and a second true brings it
// to 0. A true that comes first is not lost: +1 and then -1 is 0, so touch stays on.
TEST_F(ActionTest, TheTouchGateCountsLevels) {
    const std::vector<std::pair<std::vector<bool>, bool>> cases = {
        {{false, true}, true},
        {{true, false}, true},
        {{false, false, true}, false},
        {{false, false, true, true}, true},
    };
    for (const auto& [firings, canTouch] : cases) {
        std::vector<std::string> entries;
        for (std::size_t i = 0; i < firings.size(); ++i) {
            // Triggers run in ascending id, so numbering them from 10 upwards makes one pass fire
            // them in the order of the list.
            entries.push_back(Entry(10 + static_cast<int>(i), "ActorTouchEnableTrigger",
                                    firings[i] ? R"("touchAble": true)" : R"("touchAble": false)"));
        }
        load(entries);
        loadBattleTriggers();
        pass();
        EXPECT_EQ(battle()->GetActorCanTouch(), canTouch) << firings.size() << " firings";
    }
}

// A single "group" wins over "groupSerial" when an entry has both. Group 5 is marked as over,
// which separates the two saving actions: GuideSaveTrigger saves it all the same, while
// SaveGuideGroupTrigger skips it and saves only group 6. GuideStepTrigger acts here for guideType
// 2 and not for 1.
TEST_F(ActionTest, GuideActionsChooseTheirGroups) {
    groupsOver = {5};
    const std::vector<std::pair<std::string, Calls>> cases = {
        {Entry(10, "GuideTrigger", R"("group": 3, "groupSerial": [4, 5])"), {"guide 3 @2"}},
        {Entry(10, "GuideTrigger", R"("groupSerial": [1, 2, 3])"), {"guide 1,2,3 @2"}},
        {Entry(10, "GuideSaveTrigger", R"("group": 5)"), {"save 5"}},
        {Entry(10, "SaveGuideGroupTrigger", R"("group": 5)"), {}},
        {Entry(10, "SaveGuideGroupTrigger", R"("group": 6)"), {"save 6"}},
        {Entry(10, "GuideStepTrigger", R"("guideType": 2, "guideId": 8)"), {"ui 8"}},
        {Entry(10, "GuideStepTrigger", R"("guideType": 1, "guideId": 8)"), {}},
        {Entry(10, "EnterBattleTrigger", R"("mapId": 1001)"), {"enter 1001 1001"}},
    };
    for (const auto& [entry, expected] : cases) {
        SCOPED_TRACE(entry);
        load({entry});
        loadBattleTriggers();
        pass();
        pass();
        EXPECT_EQ(calls, expected);
    }
}

// Structured event data reaches the listener as the text of a Lua table, so {"a": 1} becomes
// {["a"] = 1,}. An entry without eventData sends an empty string.
TEST_F(ActionTest, DispatchedEventsCarryTheirPayloadAsText) {
    std::vector<std::string> payloads;
    director->getEventDispatcher()->addCustomEventListener(
        std::string(td::SHOW_MISSON_TARGET),
        [&](engine::EventCustom& event) { payloads.push_back(event.getPayload()); });
    load({Entry(10, "DispatchEventTrigger",
                R"("eventName": "SHOW_MISSON_TARGET", "eventData": {"a": 1}, "delay": 1)"),
          Entry(11, "DispatchEventTrigger", R"("eventName": "SHOW_MISSON_TARGET")")});
    loadBattleTriggers();
    pass();
    pass();
    // Entry 11 has no delay, so its empty payload arrives first although entry 10 has the lower id
    // and fires before it.
    EXPECT_EQ(payloads, std::vector<std::string>{""});
    step(1);
    EXPECT_EQ(payloads, (std::vector<std::string>{"", R"({["a"] = 1,})"}));
}

// Entry 10 creates the monster in the first pass. Entry 11 waits for the end of effect 1 and then
// lifts the pause, so the monster has to stay paused through everything in between.
TEST_F(ActionTest, ANewMonsterStandsAtItsPathsStartUntilResumed) {
    load({Entry(10, "NewActorTrigger",
                R"("actorType": 3, "actorId": 5001, "pathId": 1, "isReverse": true,
                   "yxwave": false)"),
          Entry(11, "StateManagerPauseTrigger", R"("monstId": 5001, "bPause": false)",
                R"([{"type": 15, "effectID": 1}])")});
    loadBattleTriggers();
    pass();
    auto* monster = dynamic_cast<Actor*>(ActorManager::GetInstance()->FindActorById(5001, true));
    ASSERT_TRUE(monster);
    EXPECT_EQ(monster->getPosition(), pathPoint(14, 3));  // reversed: the path's last point
    EXPECT_FALSE(monster->GetYXWave());
    ASSERT_TRUE(monster->GetStateManager());
    EXPECT_TRUE(monster->GetStateManager()->IsPause());
    // It carries effect 188 and buff 97 as far as their tables make them.
    // (attached to the unit: under its root bone when its skeleton has one)
    std::size_t marks = 0;
    // The lambda calls itself through the captured name, which is why it is a std::function and
    // not auto. It goes through the whole subtree because the effect may hang below a bone and not
    // directly under the monster.
    std::function<void(const engine::Node&)> count = [&](const engine::Node& node) {
        for (const auto& child : node.getChildren()) {
            if (auto* effect = dynamic_cast<EffectBase*>(child.get()); effect && effect->GetID() == 188) {
                ++marks;
            }
            count(*child);
        }
    };
    count(*monster);
    // Read before the probe below adds the same buff to a second monster, so the probe cannot
    // influence the result. The expected values come from trying effect 188 and buff 97 directly:
    // if either cannot be made, the new monster must lack it too.
    const bool buffed = !BuffManager::GetInstance()->GetBuffByTag(monster->getTag()).empty();
    EXPECT_EQ(marks, EffectManager::GetInstance()->CreateEffect(188) ? 1u : 0u);
    EXPECT_EQ(buffed, BuffManager::GetInstance()->AddBuff(spawnMonster(5001, {0, 0}).get(), 97) !=
                          nullptr);
    // Time alone must not resume the monster; only the matching effect-end fact, followed by a
    // pass, does.
    step(1);
    EXPECT_TRUE(monster->GetStateManager()->IsPause());
    manager()->SendEvent(TriggerEvent(CT::EffectEnd, {{"effectID", 1}}));
    pass();
    EXPECT_FALSE(monster->GetStateManager()->IsPause());
}

// An entry either flies the monster to a point of the new path or, for path 2 with its single
// point, only hands it the path. An empty flight stands for the second kind: no MonsterFlyEnd is
// expected and the position is left unchecked, but path, index and facing are still compared.
TEST_F(ActionTest, AResetFliesTheMonsterOntoItsNewPath) {
    struct Case {
        const char* fields;
        std::optional<engine::Vec2> flight;  ///< where the monster lands
        std::size_t pathLength;
        int pathIndex;
        td::DirType facing;
    };
    const engine::Vec2 reversedTarget(11 * kTile, 3 * kTile);
    const std::vector<Case> cases = {
        {R"("monsterId": 5001, "pathId": 1, "bInverted": true)", reversedTarget, 5, 5,
         td::DirType::Left},
        {R"("monsterId": 5001, "pathId": 1, "bInverted": true, "bMoveViewPort": true,
            "yOffset": 100)",
         reversedTarget, 5, 5, td::DirType::Left},
        {R"("monsterId": 5001, "pathId": 1)", engine::Vec2(5 * kTile, 3 * kTile), 5, 2,
         td::DirType::Right},
        {R"("monsterId": 5001, "pathId": 2)", std::nullopt, 1, 1, td::DirType::Right},  // path only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        load({Entry(10, "ResetActorPosTrigger", c.fields)});
        std::shared_ptr<Actor> monster = spawnMonster(5001, {300, 150});
        // A known facing to begin with makes the Left of the inverted cases a change that the
        // reset must have caused.
        monster->SetDirType(td::DirType::Right);
        loadBattleTriggers();
        pass();
        // Long enough for the flight to land; the position is compared only after the landing has
        // been reported exactly once.
        step(3.5f);
        ASSERT_EQ(factsOf(CT::MonsterFlyEnd).size(), c.flight ? 1u : 0u);
        if (c.flight) {
            EXPECT_EQ(monster->getPosition(), *c.flight);
        }
        ASSERT_TRUE(monster->GetPath());
        EXPECT_EQ(monster->GetPath()->size(), c.pathLength);
        EXPECT_EQ(monster->GetCurPathCount(), c.pathIndex);
        EXPECT_EQ(monster->GetDirType(), c.facing);
    }
}

// The delay leaves a gap between the firing and the sacrifice, and During says what happens in
// that gap. Both units must still be there when it ends, they must be different units, and the
// receiver must be able to sacrifice; otherwise nothing is reported.
TEST_F(ActionTest, ASacrificeWaitsForBothOnTheField) {
    enum class During { Nothing, VictimDies, BattleLeft };
    struct Case {
        const char* name;
        const char* fields;
        During during;
        bool sacrificed;
    };
    const std::vector<Case> cases = {
        {"sacrificed", R"("fromActorId": 5001, "toActorId": 9005, "delay": 1)", During::Nothing,
         true},
        {"without a delay at the next tick", R"("fromActorId": 5001, "toActorId": 9005)",
         During::Nothing, true},
        {"the monster dies meanwhile", R"("fromActorId": 5001, "toActorId": 9005, "delay": 1)",
         During::VictimDies, false},
        {"the battle is left meanwhile", R"("fromActorId": 5001, "toActorId": 9005, "delay": 1)",
         During::BattleLeft, false},
        {"the same monster on both ends", R"("fromActorId": 5001, "toActorId": 5001)",
         During::Nothing, false},
        {"a receiver that cannot sacrifice", R"("fromActorId": 5001, "toActorId": 9010)",
         During::Nothing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load({Entry(10, "SacrificeTrigger", c.fields)});
        std::shared_ptr<Actor> victim = spawnMonster(5001, {100, 100});
        spawnMonster(9005, {200, 100});
        spawnMonster(9010, {300, 100});
        loadBattleTriggers();
        pass();
        if (c.during == During::VictimDies) {
            // Taking away exactly the current hit points brings the victim to zero without
            // depending on its table values.
            victim->ChangeHp(-victim->GetCurHp(), false, nullptr);
        } else if (c.during == During::BattleLeft) {
            GameControl::ClearValueForType(td::GameControlType::SwichScene);
        }
        // Half a second more than the longest delay in the cases, so a sacrifice that is still
        // missing will not come later.
        step(1.5f);
        EXPECT_EQ(factsOf(CT::SacrificeMonster).size(), c.sacrificed ? 1u : 0u);
        // Death proves something only when nothing else interfered. In the VictimDies case the
        // monster is dead without any sacrifice, so comparing IsDead() with false would fail.
        if (c.during == During::Nothing) {
            EXPECT_EQ(victim->IsDead(), c.sacrificed);
        }
    }
}

// Every animation counts for half a second whatever its flag says: three make 1.5 seconds, so
// there is no report at 1.4 and exactly one at 1.6. An empty list still reports once.
TEST_F(ActionTest, AnimationsReportAfterHalfASecondEach) {
    const std::vector<std::pair<const char*, float>> cases = {
        {R"("actorId": 5001, "anims": [["attack", false], ["run", true], ["stand", true]])", 1.5f},
        {R"("actorId": 5001, "anims": [])", 0.f},
    };
    for (const auto& [fields, seconds] : cases) {
        SCOPED_TRACE(fields);
        load({Entry(10, "ActorPlayAnimTrigger", fields)});
        spawnMonster(5001, {100, 100});
        loadBattleTriggers();
        pass();
        // Skipped for the empty list, whose report may already be there and for which the step
        // would be negative.
        if (seconds > 0) {
            step(seconds - 0.1f);
            EXPECT_TRUE(factsOf(CT::ActorAnimOver).empty());
        }
        step(0.2f);
        const auto reports = factsOf(CT::ActorAnimOver);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports.front().Get("monsterId").asInt(), 5001);
        EXPECT_EQ(reports.front().Get("triggerId").asInt(), 10);
    }
}

}  // namespace
}  // namespace triggertest
