// The screen check's world: the shipped data, a local game server in this process with its
// starter player logged in (past the forced tutorial, every module open to it), the home screen
// entered, and one contact sheet of every screen checked, written to
// build/.../screen-check/NAME.png. A screen at fault also gets its own picture and the tree of
// what it shows there (TD_SCREEN_PICTURES=1: every screen).
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/scenes/BattleScene.h"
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

    // The parts of the check, each in a file of its own.
    /// The greetings, the home screen, every module of the router and each of its tabs.
    void CheckHomeAndModules();
    /// The reward and notice popups over the home screen, and the chat bar.
    void CheckPopupsAndChat();
    /// Every mode's battle interface and results.
    void CheckBattleInterfaces();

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
    /// the running scene goes to the contact sheet.
    void check(const std::string& name, engine::Node& front,
               const testsupport::ScreenCheckAllowance& allowance = {});

    // The battles' steps.
    /// Frames until `done` (a story tapped on, the texture loads and the server's answers
    /// waited for in wall time); false after `seconds` of game time.
    bool until(const std::function<bool()>& done, float seconds = 30);
    /// The battle of `mission` through its loading scene, after what the runner's side mode
    /// `runnerMode` sets up ("" for none), its entry played; null when it does not open.
    BattleScene* enterBattle(const char* name, const char* runnerMode, int mission);
    /// The placement of an army battle (after the trial's floor card), checked and left by
    /// placing and starting as the player does; nothing when the battle has none.
    void placement(const std::string& name, BattleScene& battle);
    /// The result layer of the battle once `end` has ended it; null when none comes.
    engine::Node* result(BattleScene& battle, const std::function<void()>& end);

    runner::GameSession session;
    /// Every screen checked, written when the test ends.
    testsupport::ContactSheet sheet{8, 0.25f};
    std::filesystem::path folder;
};

}  // namespace screentest
