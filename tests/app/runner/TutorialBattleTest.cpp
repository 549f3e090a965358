// What is tested: the training battle played by the battle runner with the shipped data: its
// guide group 999 runs to its last step, every speech and pointer of it ended by the automatic
// player's touches (none closed for want of a way to end it), the flying machine is still on
// the field when the guide sends it off, and the battle is won.
#include "BattleRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(TutorialBattleTest, TheTrainingBattleWinsThroughItsWholeGuide) {
    runner::Options options;
    options.mode = "training";
    const runner::Result result = runner::RunBattle(options);
    ASSERT_EQ(result.result, "win") << result.Summary();
    const auto shows = [&](const std::string& text) {
        return std::any_of(result.events.begin(), result.events.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(shows("guide 999 step 18:")) << result.Summary();
    EXPECT_FALSE(shows("no tap ends the pointer")) << result.Summary();
    EXPECT_TRUE(shows("boss 9009 enters the field")) << result.Summary();
    EXPECT_FALSE(shows("boss 9009 is defeated")) << result.Summary();
}

}  // namespace
