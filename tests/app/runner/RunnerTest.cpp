// What is tested, with the shipped data and the local server's starter player logged in: what
// the loading scene lists by map type (the line-up's hero where the mode has heroes, the
// recoloured skins of the arena and robbery opponents), and the battle runner playing a
// campaign mission headless to a win that the local server stores, twice with the same digest,
// an idle player losing it and a mission that does not exist being refused; and the loading
// scene of every shipped mission preloading all it lists without one failure.
#include "app/info/MissionInfoManager.h"
#include "app/scenes/LoadingScene.h"
#include "engine/platform/Log.h"

#include "BattleRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

bool holds(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

TEST(LoadingListsTest, HeroesAndSkinsFollowTheMapType) {
    runner::GameSession session;
    std::string error;
    ASSERT_TRUE(session.Open(error)) << error;
    struct Case {
        int mission;
        bool hero;         ///< the line-up's hero 1000 is listed
        bool heroSkin;     ///< with its recoloured skin
        bool soldierSkin;  ///< the soldiers' recoloured skins
    };
    const Case cases[] = {
        {1000, true, false, false},  // TuiTa
        {1001, true, false, false},  // FangShou
        {1003, false, false, false},  // ZiYuan
        {6000, true, true, true},    // the arena
        {6020, false, false, true},  // robbery
        {6001, false, false, false},  // collect
    };
    for (const Case& c : cases) {
        auto scene = LoadingScene::create(c.mission);
        const auto& skeletons = scene->GetSkeletons();
        SCOPED_TRACE(c.mission);
        EXPECT_EQ(holds(skeletons, "yingxiong/aldric"), c.hero);
        EXPECT_EQ(holds(scene->GetImages(), "spine/yingxiong/aldric.png"), c.hero);
        EXPECT_EQ(holds(skeletons, "yingxiong/bianse/aldric"), c.heroSkin);
        EXPECT_EQ(holds(skeletons, "renwu/bianse/footman_1"), c.soldierSkin);
        const std::set<int> distinct(scene->GetSounds().begin(), scene->GetSounds().end());
        EXPECT_EQ(distinct.size(), scene->GetSounds().size());
        EXPECT_EQ(scene->GetTotal(),
                  int(scene->GetSounds().size() + scene->GetParticles().size() + skeletons.size() +
                      scene->GetImages().size() + scene->GetFrames().size()));
    }
}

TEST(LoadingListsTest, EveryShippedMissionPreloadsAllItListsWithoutAFailure) {
    runner::GameSession session;
    std::string error;
    ASSERT_TRUE(session.Open(error)) << error;
    int missions = 0;
    for (const auto& [id, row] : MissionInfoManager::GetInstance()->GetAllMissionInfo()) {
        auto scene = LoadingScene::create(id);
        if (scene->GetRefusal()) {
            continue;  // a mode's base row, opened only through its mode
        }
        SCOPED_TRACE("mission " + std::to_string(id));
        scene->StartLoading();
        ASSERT_TRUE(session.WaitFor([&] {
            scene->update(1.f / 60);
            return scene->GetReported() >= scene->GetTotal();
        })) << scene->GetReported()
            << " of " << scene->GetTotal();
        EXPECT_TRUE(scene->GetFailed().empty())
            << scene->GetFailed().size() << " failed, the first " << scene->GetFailed().front();
        ++missions;
    }
    EXPECT_GE(missions, 24);
}

TEST(RunnerTest, WinsTheFirstCampaignMissionTwiceWithTheSameDigest) {
    runner::Options options;
    options.missionId = 1000;
    options.seed = 5;
    const runner::Result first = runner::RunBattle(options);
    ASSERT_EQ(first.result, "win") << first.Summary();
    EXPECT_GT(first.kills, 0);
    EXPECT_GT(first.stars, 0);
    EXPECT_TRUE(first.stored);  // the local server holds the won mission
    const runner::Result second = runner::RunBattle(options);
    EXPECT_EQ(second.events, first.events);
    EXPECT_EQ(second.Summary(), first.Summary());
    EXPECT_EQ(second.digest, first.digest);
}

TEST(RunnerTest, AnIdlePlayerLosesTheMission) {
    runner::Options options;
    options.missionId = 1000;
    options.policy = "idle";
    const runner::Result result = runner::RunBattle(options);
    EXPECT_EQ(result.result, "lose") << result.Summary();
    EXPECT_EQ(result.stars, 0);
}

// Each side mode against the local server: the arena's result comes with the server's answer
// to the fight's end, the robbery ends on the gathered resources, the trial floor is placed
// and won.
TEST(RunnerTest, EachSideModePlaysToItsResult) {
    struct Case {
        const char* mode;
        const char* line;  ///< an event the run must show
    };
    const Case cases[] = {
        {"arena", "the result shows: won"},
        {"duel", "the fight starts with"},
        {"rob", "the resources are gathered"},
        {"trial", "the floor is started"},
        {"bomb", "time is over"},
        {"collect", "the result shows: won"},
        {"training", "victory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        runner::Options options;
        options.mode = c.mode;
        const runner::Result result = runner::RunBattle(options);
        EXPECT_EQ(result.result, "win") << result.Summary();
        EXPECT_TRUE(std::any_of(
            result.events.begin(), result.events.end(),
            [&](const std::string& line) { return line.find(c.line) != std::string::npos; }))
            << result.Summary();
    }
    runner::Options unknown;
    unknown.mode = "siege";
    EXPECT_EQ(runner::RunBattle(unknown).result, "error");
}

TEST(RunnerTest, AMissionThatDoesNotExistIsRefused) {
    runner::Options options;
    options.missionId = 424242;
    const runner::Result result = runner::RunBattle(options);
    EXPECT_EQ(result.result, "refused");
    EXPECT_NE(result.reason.find("424242"), std::string::npos) << result.reason;
    EXPECT_EQ(result.frames, 0u);
}

}  // namespace
