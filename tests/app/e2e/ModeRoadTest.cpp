// The side modes' roads, end to end, headless: a seasoned player (the local server in this
// process answers base level 10 and the first chapter's opening missions won) logs in and, by
// touches on the named nodes of the real screens only, walks from the home screen into an arena
// fight (the sortie, the play hub's arena, a rival's card, the fight button) or a trial floor
// (the sortie, the dungeons, the trial, its start, the floor card's start); the automatic player
// places the troops on the placement screen by touches (tabs, list slots, a drag and taps on the
// map, the start button) and fights under the mode's HUD; the result, shown only on the server's
// answer, is left by its exit, and the mode's dialog that the home scene reopens is closed. The
// player has no arena formation yet, so the arena's guide leads the first placement: each of its
// pointers (list slots, a camp tab, the hero tab, map points) must be ended by the touch it asks.
#include "Journey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(ModeRoadTest, FromHomeThroughTheSideModesFightsBackHome) {
    for (const char* mode : {"arena", "trial"}) {
        SCOPED_TRACE(mode);
        runner::JourneyOptions options;
        options.sideMode = mode;
        const runner::JourneyResult result = runner::RunJourney(options);
        std::string steps;
        for (const std::string& step : result.steps) {
            steps += "  " + step + "\n";
        }
        ASSERT_TRUE(result.ok) << "stopped at: " << result.failedStep << "\nafter:\n" << steps;
        EXPECT_TRUE(result.placedByTouches);
        EXPECT_EQ(result.hud, mode);
        EXPECT_EQ(result.battleResult, "win");
        EXPECT_TRUE(result.serverHoldsWin);
        EXPECT_TRUE(result.backHome);
        if (std::string(mode) == "arena") {
            EXPECT_EQ(std::count(result.guideGroups.begin(), result.guideGroups.end(), 6000), 1);
        }
        EXPECT_EQ(result.stuckPointer, "");
    }
}

}  // namespace
