// What is tested: the wave plans of the shipped missions as data: each reads, and on the
// chapter maps every path its tips and groups name is a path of the map.
#include "app/info/MissionInfoManager.h"
#include "app/scenes/MonsterPlan.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "native/CGameTileMap.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

TEST(ShippedPlansTest, EveryWavePlanReadsAndNamesPathsOfItsMap) {
    engine::Director::reset();
    engine::FileUtils::getInstance().addSearchPath((testsupport::sourceDir() / "res").string(),
                                                   true);
    std::map<std::string, engine::Ptr<native::CGameTileMap>> maps;
    int plans = 0;
    for (const auto& [id, mission] : MissionInfoManager::GetInstance()->GetAllMissionInfo()) {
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
        ASSERT_TRUE(map) << mission.map;
        std::set<int> named;
        for (const MonsterPlan& wave : plan.waves) {
            for (const TroopTipInfo& tip : wave.tipInfo) {
                named.insert(tip.pathID);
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
    EXPECT_GT(plans, 0);
    engine::Director::reset();
}

}  // namespace
