// What is tested: the wave plans of the shipped missions as data: each reads, and on the
// chapter maps every path its tips and groups name is a path of the map; and every shipped
// mission, side mode and trial floor passes the content check its loading scene runs.
#include "app/GameDataManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/scenes/ContentCheck.h"
#include "app/scenes/LoadingScene.h"
#include "app/scenes/MonsterPlan.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "native/CGameTileMap.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The two halves differ in reach. Each mission not skipped below must have a plan that parses, but
// paths are compared just for missions with waves on a map whose name starts with Map/chapter. The
// path ids of one mission are gathered in a set first, so a path named by many waves is looked up,
// and reported, once.
TEST(ShippedPlansTest, EveryWavePlanReadsAndNamesPathsOfItsMap) {
    engine::Director::reset();
    engine::FileUtils::getInstance().addSearchPath((testsupport::sourceDir() / "res").string(),
                                                   true);
    // Keyed by map name, so missions that share a map load it once. The map is then the one
    // created with the type of the first mission that names it.
    std::map<std::string, engine::Ptr<native::CGameTileMap>> maps;
    int plans = 0;
    for (const auto& [id, mission] : MissionInfoManager::GetInstance()->GetAllMissionInfo()) {
        // A row without a type counts as TuiTa, so it is checked and not skipped.
        const td::MapType type = mission.type.value_or(td::MapType::TuiTa);
        // Trial maps and the arena keep placements there, not waves.
        if (id == 7010 || type == td::MapType::PVP || type == td::MapType::Trial) {
            continue;
        }
        ParsedMonsterPlan plan = ParseMonsterPlan(mission.monster_plan);
        ASSERT_FALSE(plan.error) << DescribePlanError(id, *plan.error);
        if (plan.waves.empty() || !mission.map.starts_with("Map/chapter")) {
            continue;
        }
        ++plans;
        auto& map = maps[mission.map];
        if (!map) {
            map = native::CGameTileMap::create(mission.map, td::toInt(type));
        }
        // Fatal, because the loops below dereference the map.
        ASSERT_TRUE(map) << mission.map;
        std::set<int> named;
        for (const MonsterPlan& wave : plan.waves) {
            for (const TroopTipInfo& tip : wave.tipInfo) {
                named.insert(tip.pathID);
                // An index equal to the path's length still passes: on a path of 5 points 5 is
                // accepted and 6 is not. The cast turns a negative index into a huge one, which
                // fails too. Index 0 passes even on an empty path, which the lookup after the
                // loops reports.
                EXPECT_LE(std::size_t(tip.pathIndex), map->GetMapPath(tip.pathID).size())
                    << "mission " << id << ": a tip past the end of path " << tip.pathID;
            }
            for (const SubWave& sub : wave.monstInfos) {
                for (const MonsterGroup& group : sub.subMonstInfos) {
                    for (const MonsterPath& path : group.paths) {
                        named.insert(path.pathID);
                    }
                }
            }
        }
        for (int path : named) {
            EXPECT_FALSE(map->GetMapPath(path).empty())
                << "mission " << id << " names path " << path << ", which " << mission.map
                << " lacks";
        }
    }
    // Keeps the test from passing with no plan compared, for example if the map names no longer
    // had the expected start.
    EXPECT_GT(plans, 0);
    engine::Director::reset();
}

// Each round first makes a map the current one in GameDataManager, then runs the check on what the
// manager holds, so the order of the two calls matters.
TEST(ShippedPlansTest, EveryMissionSideModeAndTrialFloorPassesTheLoadCheck) {
    engine::Director::reset();
    engine::FileUtils::getInstance().addSearchPath((testsupport::sourceDir() / "res").string(),
                                                   true);
    GameDataManager* battle = GameDataManager::GetInstance();
    auto check = [&](const std::string& what, const std::string& scene) {
        // A fatal assertion in a lambda leaves the lambda, not the test: the loops go on with the
        // next mission or floor.
        ASSERT_TRUE(battle->GetGameMapInfo() && battle->GetGameMap()) << what;
        for (const std::string& fault :
             CheckBattleContent(*battle->GetGameMapInfo(), *battle->GetGameMap(), scene)) {
            // Non-fatal, so one run lists every fault of a map.
            ADD_FAILURE() << what << ": " << fault;
        }
    };
    int checked = 0;
    for (const auto& [id, mission] : MissionInfoManager::GetInstance()->GetAllMissionInfo()) {
        if (id == 7010) {
            continue;  // the trial map: its floors below
        }
        SCOPED_TRACE(id);
        // This one stands in the test's own body, so a mission that does not load ends the whole
        // test.
        ASSERT_TRUE(battle->SetGameMap(id)) << "mission " << id << " does not load";
        check("mission " + std::to_string(id), LoadingScene::ChooseBattleScene(id, mission.type));
        ++checked;
    }
    for (int mode = 1; mode <= 3; ++mode) {
        const std::vector<TrialLevelInfo>* floors =
            MissionInfoManager::GetInstance()->GetTrialLevelInfo(mode);
        // Floors count from 1, so a list of 5 entries is played as floors 1 to 5. A mode without a
        // list gives a null pointer, and the loop is skipped.
        for (std::size_t floor = 1; floors && floor <= floors->size(); ++floor) {
            ASSERT_TRUE(battle->SetTrialGameMap(mode, int(floor)));
            check("trial " + std::to_string(mode) + " floor " + std::to_string(floor),
                  "BattleTrialScene");
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
    GameControl::ClearValueForType(td::GameControlType::EnterMap);
    engine::Director::reset();
}

}  // namespace
