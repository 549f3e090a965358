// What is tested: the two chapters of the campaign as content, in each of their difficulties.
// Setup: the shipped tables and maps; the battles are played by the battle runner with the local
// server's starting player.
// Expected: every mission of a chapter opens a map of that chapter, whose props show effects that
// have entries and skeletons, and whose wave plan names only monsters that exist on paths of that
// map that are walkable from end to end; the automatic player wins each mission within the
// mission's time, where it has one, and a player who sends nothing loses it; the run of a boss
// mission reports its boss, the vampire's each phase in turn.
#include "app/config/EffectConfig.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/scenes/MonsterPlan.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonCache.h"
#include "native/CGameTileMap.h"
#include "native/PulibcFunc.h"

#include "BattleRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

/// The missions of each chapter in normal, hard and nightmare; the first test checks them
/// against the mission table.
const std::vector<int> kChapter1Missions{1000, 1001, 1002, 1003, 2000, 2001,
                                         2002, 2003, 3000, 3001, 3002, 3003};
const std::vector<int> kChapter2Missions{1004, 1005, 1006, 1007, 2004, 2005,
                                         2006, 2007, 3004, 3005, 3006, 3007};

/// The missions of a chapter in every difficulty, in difficulty order.
std::vector<int> chapterMissions(int chapter) {
    std::vector<int> ids;
    for (const auto& [mode, chapters] : MissionInfoManager::GetInstance()->GetChaptersInfo()) {
        if (auto found = chapters.find(chapter); found != chapters.end()) {
            ids.insert(ids.end(), found->second.missions.begin(), found->second.missions.end());
        }
    }
    return ids;
}

class ChapterMissionsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::FileUtils::getInstance().addSearchPath((testsupport::sourceDir() / "res").string(),
                                                       true);
    }
    void SetUp() override { engine::Director::reset(); }
    void TearDown() override { engine::Director::reset(); }

    /// The mission's map, props and plan, as the comment at the top says; its map joins `maps`.
    static void checkMission(int id, const std::string& mapPrefix, std::set<std::string>& maps);
};

TEST_F(ChapterMissionsTest, EveryMissionOpensAChapterMapWhosePlanItsPathsCarry) {
    ASSERT_EQ(MissionInfoManager::GetInstance()->GetChaptersInfo().size(), 3u);
    ASSERT_EQ(chapterMissions(1), kChapter1Missions);
    ASSERT_EQ(chapterMissions(2), kChapter2Missions);
    for (int chapter : {1, 2}) {
        std::set<std::string> maps;
        for (int id : chapterMissions(chapter)) {
            checkMission(id, "Map/chapter" + std::to_string(chapter) + "_", maps);
        }
        EXPECT_GE(maps.size(), 4u) << "chapter " << chapter;
    }
}

void ChapterMissionsTest::checkMission(int id, const std::string& mapPrefix,
                                       std::set<std::string>& maps) {
    {
        SCOPED_TRACE("mission " + std::to_string(id));
        const MissionInfo* row = MissionInfoManager::GetInstance()->GetMissionInfo(id);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->type);
        EXPECT_EQ(row->map.rfind(mapPrefix, 0), 0u) << row->map;
        maps.insert(row->map);
        auto map = native::CGameTileMap::create(row->map, td::toInt(*row->type));
        ASSERT_NE(map, nullptr) << row->map;
        for (const std::optional<int>& road : row->monster_move_block) {
            if (road) {
                map->AddPassableRoadType(*road);
            }
        }

        // Props: each an effect with an entry whose skeleton ships.
        const engine::TMXObjectGroup* props = map->mapInfo().findObjectGroup("caidan");
        ASSERT_NE(props, nullptr);
        EXPECT_FALSE(props->objects.empty());
        for (const engine::TMXObject& prop : props->objects) {
            const std::optional<EffectInfo> effect = GetEffectConfig(std::stoi(prop.name));
            ASSERT_TRUE(effect) << "prop " << prop.name;
            if (effect->type == td::EffectType::Skeleton) {
                EXPECT_NE(engine::SkeletonCache::getInstance().load(effect->file).data, nullptr)
                    << "prop " << prop.name << ": " << effect->file;
            }
        }

        // The plan: several waves of monsters that exist, on paths walkable end to end.
        const ParsedMonsterPlan plan = ParseMonsterPlan(row->monster_plan);
        ASSERT_FALSE(plan.error);
        EXPECT_GE(plan.waves.size(), 4u);
        std::set<int> paths;
        for (const MonsterPlan& wave : plan.waves) {
            for (const SubWave& sub : wave.monstInfos) {
                for (const MonsterGroup& group : sub.subMonstInfos) {
                    if (group.type == td::ActorType::Monster) {
                        EXPECT_TRUE(ActorInfoManager::GetInstance()->GetMonsterInfo(group.id))
                            << "monster " << group.id;
                    }
                    for (const MonsterPath& path : group.paths) {
                        paths.insert(path.pathID);
                    }
                }
            }
        }
        const engine::Size tile = map->GetTileSize();
        auto centre = [&](engine::Vec2 t) {
            return engine::Vec2{(t.x + 0.5f) * tile.width, (t.y + 0.5f) * tile.height};
        };
        for (int path : paths) {
            const std::vector<int>& keys = map->GetMapPath(path);
            ASSERT_GE(keys.size(), 2u) << "path " << path;
            const int transfer = map->GetPathPointTransferID(path, 1);
            for (std::size_t i = 1; i < keys.size(); ++i) {
                if (int(i) + 1 == transfer) {
                    continue;  // monsters jump to a transfer point
                }
                const engine::Vec2 from =
                    native::PulibcFunc::GetInstance()->GetPointForInt(keys[i - 1]);
                const engine::Vec2 to = native::PulibcFunc::GetInstance()->GetPointForInt(keys[i]);
                EXPECT_TRUE(map->IsWalkable(from) && map->IsWalkable(to) &&
                            !map->FindPath(centre(from), centre(to)).empty())
                    << "path " << path << " breaks before point " << i + 1;
            }
        }
    }
}

/// One battle pair a mission, so that the missions play side by side under the test runner.
class ChapterMissionPlay : public ChapterMissionsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChapterMissionPlay, TheAutomaticPlayerWinsInTimeAndAnIdleOneLoses) {
    const int id = GetParam();
    const MissionInfo* row = MissionInfoManager::GetInstance()->GetMissionInfo(id);
    ASSERT_NE(row, nullptr);
    runner::Options options;
    options.missionId = id;
    options.seed = 1;
    const runner::Result won = runner::RunBattle(options);
    EXPECT_EQ(won.result, "win") << won.Summary();
    // A defence has no countdown: it is won by outlasting the waves.
    if (row->max_time.value_or(0) > 0) {
        EXPECT_LE(won.battleTime, *row->max_time + 1.0) << won.Summary();
    }
    runner::Options idle;
    idle.missionId = id;
    idle.policy = "idle";
    const runner::Result lost = runner::RunBattle(idle);
    EXPECT_EQ(lost.result, "lose") << lost.Summary();
}

INSTANTIATE_TEST_SUITE_P(Chapter1, ChapterMissionPlay, ::testing::ValuesIn(kChapter1Missions));
INSTANTIATE_TEST_SUITE_P(Chapter2, ChapterMissionPlay, ::testing::ValuesIn(kChapter2Missions));

/// The boss each mission of the second chapter brings, and what its run must tell of it, in order.
struct BossRun {
    int mission;
    std::vector<std::string> lines;
    uint32_t seed = 1;
};

class BossMissionRun : public ChapterMissionsTest, public ::testing::WithParamInterface<BossRun> {};

TEST_P(BossMissionRun, ReportsItsBossAndEachPhaseChange) {
    runner::Options options;
    options.missionId = GetParam().mission;
    options.seed = GetParam().seed;
    const runner::Result run = runner::RunBattle(options);
    std::size_t next = 0;
    for (const std::string& event : run.events) {
        if (next < GetParam().lines.size() &&
            event.find(GetParam().lines[next]) != std::string::npos) {
            ++next;
        }
    }
    EXPECT_EQ(next, GetParam().lines.size())
        << "missing: " << (next < GetParam().lines.size() ? GetParam().lines[next] : "") << "\n"
        << run.Summary();
}

INSTANTIATE_TEST_SUITE_P(
    Chapter2, BossMissionRun,
    ::testing::Values(
        BossRun{1004, {"boss 9002 enters the field"}},
        BossRun{1005, {"patrol 5202 enters the field"}},
        BossRun{1006, {"boss 9000 enters the field", "boss 9001 enters the field"}},
        BossRun{1007,
                {"boss 9005 enters the field", "boss 9005 enters phase Summon1",
                 "monster 6000 is sacrificed", "boss 9005 enters phase Normal1", "victory"}},
        // Nightmare holds out long enough for the charge and the second pair of phases (in a
        // run where the base does not fall first).
        BossRun{3007,
                {"boss 9005 enters phase Summon1", "boss 9005 enters phase Normal1",
                 "monster 9005 stops at the end of path 3", "boss 9005 enters phase Summon2",
                 "boss 9005 enters phase Normal2", "victory"},
                2}),
    [](const ::testing::TestParamInfo<BossRun>& info) {
        return "Mission" + std::to_string(info.param.mission);
    });

}  // namespace
