// The road a player walks, end to end, headless: the game starts at its login scene against a
// local game server in this process, and only touches on the named nodes of the real screens
// move it on: the account box's login, the notice, the enter button, the home screen's sortie,
// the play hub, the chapter map's city, the mission detail's start; the automatic player fights
// the battle; the result is tapped away and the chapter map it reopens closed. The home screen
// must be back with the won city's marker, and the server must hold the win.
#include "Journey.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
