// The road a player walks, end to end, headless: the game starts at its login scene against a
// local game server in this process, and only touches on the named nodes of the real screens
// move it on: the account box's login, the notice, the enter button, the home screen's sortie,
// the play hub, the chapter map's city, the mission detail's start; the automatic player fights
// the battle; the result is tapped away and the chapter map it reopens closed. The home screen
// must be back with the won city's marker, and the server must hold the win. A newcomer walks
// the forced tutorial's road, led by the guide alone; its pictures go to
// build/.../guide-screens/road.
#include "Journey.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(RoadTest, FromTheLoginThroughABattleBackHome) {
    runner::JourneyOptions options;
    options.missionId = 1000;
    if (const char* pictures = std::getenv("KORVAT_JOURNEY_PNG")) {
        options.pngDir = pictures;  // a picture of every step, to look at the road
    }
    const runner::JourneyResult result = runner::RunJourney(options);
    std::string steps;
    for (const std::string& step : result.steps) {
        steps += "  " + step + "\n";
    }
    ASSERT_TRUE(result.ok) << "stopped at: " << result.failedStep << "\nafter:\n" << steps;
    EXPECT_EQ(result.battleResult, "win");
    EXPECT_TRUE(result.backHome);
    EXPECT_TRUE(result.markerShown);
    EXPECT_TRUE(result.serverHoldsWin);
}

}  // namespace

// The forced tutorial, headless: a new account is registered at the login scene and from the
// home screen on only the guide leads, its pointers followed by touches on the pointed areas:
// group 1 into mission 1000, whose battle guide the automatic player follows to a win, group 2
// into mission 1001, the soldier unlock of group 3, group 4 into mission 1002 and the task claim
// of group 5, which ends the forced tutorial; the home screen then shows red points.
TEST(RoadTest, ANewcomerFollowsTheGuideThroughTheForcedTutorial) {
    runner::JourneyOptions options;
    options.tutorial = true;
    // A picture of every step of the road and of every guide presentation on it, to look at.
    // Written over in place, not wiped first: two runs of this binary at once (whole and
    // shuffled side by side) would delete each other's pictures while they are written.
    const std::filesystem::path pictures = testsupport::binaryDir() / "guide-screens" / "road";
    std::filesystem::create_directories(pictures);
    options.pngDir = pictures.string();
    const runner::JourneyResult result = runner::RunJourney(options);
    std::string steps;
    for (const std::string& step : result.steps) {
        steps += "  " + step + "\n";
    }
    ASSERT_TRUE(result.ok) << "stopped at: " << result.failedStep << "\nafter:\n" << steps;
    EXPECT_EQ(result.battles, (std::vector<std::string>{"1000 win", "1001 win", "1002 win"}));
    // Each forced group ran, in order, with the battles' own groups between them.
    std::vector<int> forced;
    for (int group : result.guideGroups) {
        if (group <= 5) {
            forced.push_back(group);
        }
    }
    EXPECT_EQ(forced, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(result.forceGuideOver);
    EXPECT_GT(result.redPoints, 0);
    // Every pointer was ended by the touch it asked for (those at the wave markers too): none
    // trapped the player (a trap stops the road, so the road's end says so too).
    EXPECT_EQ(result.stuckPointer, "");
}
