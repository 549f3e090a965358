// The screen check's world: the shipped data, a local game server in this process with its
// starter player logged in (past the forced tutorial, every module open to it), the home screen
// entered, and one contact sheet of every screen checked, written to
// build/.../screen-check/NAME.png beside each screen's own picture.
#pragma once

#include "app/layers/BaseDlg.h"
#include "engine/core/Node.h"
#include "support/ScreenCheck.h"

#include "BattleRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace screentest {

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Frames of 1/60 s for `seconds` of game time; then, while a request is out, frames until
    /// its answer is in and 0.6 s more for what it brings to play in.
    void run(float seconds);
    /// Builds the home screen and lets its entry run; the greeting dialogs are left open.
    void enterHome();
    /// Answers the home screen's greetings as a player does (a name chosen, the sign-in claimed,
    /// the others closed), checking each on the way when `checkEach`; fails when one stays.
    void answerGreetings(bool checkEach);
    /// Closes every dialog on the running scene (newest first) and lets the closing run.
    void closeDialogs();
    /// The dialogs on the running scene, bottom first, that are not closing.
    std::vector<BaseDlg*> dialogs() const;

    /// Checks what `front` shows now: its faults go to the test's failures under `name`, and
    /// the running scene goes to the contact sheet and to its own picture.
    void check(const std::string& name, engine::Node& front,
               const testsupport::ScreenCheckAllowance& allowance = {});

    runner::GameSession session;
    /// Written when the test ends: `sheetName`.png.
    std::string sheetName = "screens";
    testsupport::ContactSheet sheet{6, 0.25f};
    std::filesystem::path folder;
};

}  // namespace screentest
