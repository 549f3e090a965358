// What is tested: the content check a battle passes when its mission loads. A table of the
// faults authors make (a trigger entry of the battle that its reader refused, a wave plan
// naming a monster with no row, a wave path through a wall or off the map, a trigger naming a
// missing path, map effect or effect, an effect member with no entry), each refused with a
// message that names the file, the entry and the fault; the loading scene refuses such a
// battle and leads home.
#include "app/config/EffectConfig.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/scenes/ClearScene.h"
#include "app/scenes/ContentCheck.h"
#include "app/scenes/LoadingScene.h"
#include "app/trigger/TriggerConfig.h"

#include "SceneFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace scenetest {
namespace {

// These tests run the battle content check on deliberately broken data, first directly and then
// through the loading scene. For a direct check, the trigger and effect tables go in first, then
// the mission's map is set, and an edited copy of its row is checked against that map. Both tables
// are shared state outside the fixture, so whatever one case installs would reach the next unless
// it is reset. The last test uses a mission whose own row is already faulty, and follows the
// refusal from the message box to the clear scene.
class ContentCheckTest : public SceneTest {
protected:
    void TearDown() override {
        SetTriggerConfig(std::nullopt);
        EffectConfig::Reset();
        SceneTest::TearDown();
    }
    /// Installs a trigger table of entries as the reader takes them from the file.
    static void useTriggers(const std::string& entries) {
        // The entries the reader refused travel beside the table. Without them the check could not
        // report an entry that never made it into the table.
        std::vector<TriggerFault> faults;
        TriggerTable table = ReadTriggerConfig("[" + entries + "]", TRIGGER_CONFIG_FILE, &faults);
        SetTriggerConfig(std::move(table), std::move(faults));
    }
    std::vector<std::string> check(int mission, const std::function<void(MissionInfo&)>& change) {
        // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning
        // void. The map has to be set before the row and the map are read from the battle.
        EXPECT_TRUE(battle()->SetGameMap(mission));
        // A copy, so that a case's change stays out of the battle's own row.
        MissionInfo row = *battle()->GetGameMapInfo();
        if (change) {
            change(row);
        }
        return CheckBattleContent(row, *battle()->GetGameMap(), "BattleScene");
    }
};

TEST_F(ContentCheckTest, FaultyContentIsRefusedNamingFileEntryAndFault) {
    struct Case {
        const char* what;
        int mission;
        std::function<void()> install;
        std::function<void(MissionInfo&)> change;
        // An empty list turns the case round: the check must then find no fault at all.
        std::vector<std::string> says;  ///< pieces of the one message
    };
    // In the wave plans the number after the last bar is the path: "5001|1&5001#1|3" leads to a
    // message about path 3, and the same plan ending in "1|9" to one about path 9. The monster
    // case keeps path 1, so that monster 5999 is its only fault.
    const Case cases[] = {
        {"a condition of no known kind in the win rule",
         kTuiTa,
         [] {
             useTriggers(R"({"id": 1, "triggerType": 1, "mapType": 0,
                             "className": "GameWinTrigger", "conditions": [{"type": 99}]})");
         },
         nullptr,
         {"Config/trigger.json: entry 1", "has a condition of no known kind"}},
        {"an entry of another map type",
         kTuiTa,
         [] {
             // The same broken entry as in the case before, with only mapType changed from 0 to 3.
             // A refused entry must not block a battle of another map type.
             useTriggers(R"({"id": 1, "triggerType": 1, "mapType": 3,
                             "className": "GameWinTrigger", "conditions": [{"type": 99}]})");
         },
         nullptr,
         {}},
        {"a monster with no row",
         kTuiTa,
         nullptr,
         [](MissionInfo& row) { row.monster_plan = "0#1|3#0#5001|1&5999#1|1"; },
         {"Config/mission.csv: mission 3001", "monster 5999", "Config/monster.csv"}},
        {"a wave path through a wall",
         kBadPaths,
         nullptr,
         [](MissionInfo& row) { row.monster_plan = "0#1|3#0#5001|1&5001#1|3"; },
         {"Map/scene_badpaths.tmx: path 3", "road type 1", "layer \"road\""}},
        {"a wave path off the map",
         kBadPaths,
         nullptr,
         [](MissionInfo& row) { row.monster_plan = "0#1|3#0#5001|1&5001#1|4"; },
         {"Map/scene_badpaths.tmx: path 4 runs off the map"}},
        {"a wave path the map lacks",
         kTuiTa,
         nullptr,
         [](MissionInfo& row) { row.monster_plan = "0#1|3#0#5001|1&5001#1|9"; },
         {"Map/scene_lane.tmx: path 9", "mission 3001's wave plan", "object group \"path\""}},
        {"a trigger naming a path the map lacks",
         kTuiTa,
         [] {
             // Path 9 is missing here as in the case before, but now a trigger asks for it, so the
             // message must name the entry instead of the wave plan.
             useTriggers(R"({"id": 7, "triggerType": 0, "mapId": [3001],
                             "className": "NewActorTrigger", "actorType": 3, "actorId": 5001,
                             "pathId": 9})");
         },
         nullptr,
         {"Map/scene_lane.tmx: path 9", "Config/trigger.json entry 7"}},
        {"a trigger naming a map effect the map lacks",
         kTuiTa,
         [] {
             useTriggers(R"({"id": 8, "triggerType": 0, "mapId": [3001],
                             "className": "MapGunHurtCaidanTrigger", "caidanEffectId": 77})");
         },
         nullptr,
         {"Config/trigger.json entry 8", "map effect 77 is not a prop"}},
        {"a trigger naming an effect with no entry",
         kTuiTa,
         [] {
             useTriggers(R"({"id": 9, "triggerType": 0, "mapId": [3001],
                             "className": "NewEffectTrigger", "effectIds": [99999]})");
         },
         nullptr,
         {"Config/trigger.json entry 9", "effect 99999 has no entry in",
          "Config/EffectConfig2.json"}},
        {"a prop whose member has no entry",
         kTuiTa,
         [] {
             // The table loads without complaint although effect 1 lists a member 5 that it does
             // not hold; only the content check finds the gap. A failed ASSERT here leaves just
             // the lambda, not the test.
             ASSERT_TRUE(EffectConfig::Use(R"([{"id": 1, "type": 0, "file": "f", "scale": 1,
                                               "attrs": [],
                                               "members": [{"id": 5, "zorder": 0}]}])",
                                           "[]")
                             .empty());
         },
         nullptr,
         {"Config/EffectConfig.json: effect 1 has member 5",
          "no entry in Config/EffectConfig.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each install, so a case that installs nothing runs with no trigger
        // entries instead of those of the case before.
        SetTriggerConfig(TriggerTable{});
        EffectConfig::Reset();
        if (c.install) {
            c.install();
        }
        const std::vector<std::string> faults = check(c.mission, c.change);
        if (c.says.empty()) {
            // gtest evaluates the streamed text only on failure, when the list has a first
            // element.
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        // Exactly one message, so a fault reported twice fails too. Here a failure may mean an
        // empty list, hence the guard before front().
        ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "" : faults.front());
        for (const std::string& piece : c.says) {
            EXPECT_NE(faults[0].find(piece), std::string::npos) << faults[0];
        }
    }
}

TEST_F(ContentCheckTest, TheLoadingSceneRefusesSuchABattleAndLeadsHome) {
    // With no trigger entries, the refusal can only come from the mission and its map.
    SetTriggerConfig(TriggerTable{});
    auto scene = LoadingScene::create(kBadPaths);
    run(scene);
    // Looks the box up afresh at each call among the running scene's direct children, and gives
    // null until it is shown.
    auto box = [&]() -> MessageBoxDlg* {
        for (const auto& child : director->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<MessageBoxDlg*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(testsupport::stepUntil([&] { frameOnce(); }, [&] { return box() != nullptr; }));
    // Fatal, because the lines below dereference the refusal.
    ASSERT_TRUE(scene->GetRefusal());
    EXPECT_NE(scene->GetRefusal()->find("Map/scene_badpaths.tmx: path 3"), std::string::npos)
        << *scene->GetRefusal();
    EXPECT_EQ(box()->GetData().content, *scene->GetRefusal());
    box()->PressButton(0);
    // The press alone is not relied on to change the scene; a frame runs before the running scene
    // is read.
    frameOnce();
    EXPECT_NE(dynamic_cast<ClearScene*>(director->getRunningScene()), nullptr);
}

}  // namespace
}  // namespace scenetest
