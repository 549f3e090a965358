// What is tested, with the shipped data and the local server's starter player logged in: what
// the loading scene lists by map type (the line-up's hero where the mode has heroes, the
// recoloured skins of the arena and robbery opponents), and the battle runner playing a
// campaign mission and every side mode headless to a win that the local server stores, twice
// with the same digest, an idle player losing it and a mission that does not exist being
// refused; and the loading scene of every shipped mission preloading all it lists without one
// failure.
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
    EXPECT_EQ(first.stored, true);  // the local server holds the won mission
    EXPECT_EQ(first.storedWhat, "the mission list");
    EXPECT_TRUE(first.leftResult);  // by taps on the win screen and the awards' exit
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
    EXPECT_TRUE(result.leftResult);
}

// Each side mode against the local server, twice from one seed with the same digest (the
// arena's rival army comes after two round trips, which the battle's clock waits for): the
// arena's result comes with the server's answer to the fight's end, the robbery ends on the
// gathered resources, the trial floor is placed and won, and what the mode stores on the
// server is there.
TEST(RunnerTest, EachSideModePlaysToItsResultAndReplaysFromItsSeed) {
    struct Case {
        const char* mode;
        const char* line;  ///< an event the run must show
        const char* stored;  ///< the start of storedWhat; empty: the mode stores nothing
    };
    const Case cases[] = {
        {"arena", "the result shows: won", ""},
        {"duel", "the fight starts with", ""},
        {"rob", "the resources are gathered", ""},
        {"trial", "tap on Button_exit_6", ""},
        {"bomb", "time is over", "the backpack"},
        {"collect", "the result shows: won", "the backpack"},
        {"training", "victory", "the mission list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        runner::Options options;
        options.mode = c.mode;
        options.seed = 3;
        const runner::Result result = runner::RunBattle(options);
        EXPECT_EQ(result.result, "win") << result.Summary();
        EXPECT_TRUE(result.leftResult) << result.Summary();
        EXPECT_TRUE(std::any_of(
            result.events.begin(), result.events.end(),
            [&](const std::string& line) { return line.find(c.line) != std::string::npos; }))
            << result.Summary();
        if (*c.stored) {
            EXPECT_EQ(result.stored, true) << result.storedWhat;
            EXPECT_EQ(result.storedWhat.rfind(c.stored, 0), 0u) << result.storedWhat;
        } else {
            EXPECT_FALSE(result.stored.has_value());
        }
        const runner::Result again = runner::RunBattle(options);
        EXPECT_EQ(again.events, result.events);
        EXPECT_EQ(again.digest, result.digest);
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
