// The application's start-up road and exit: the first scene, the fallback while the login scene
// does not exist, scenes by name, the order of the start-up steps, exit's reset and the error
// trace's log lines.
// Setup: scenes registered by name, a stepped Director, captured log lines.
// Expected: the login scene runs after run(); exit resets every level and ends the loop.
#include "app/AppConfig.h"
#include "app/GameControl.h"
#include "app/MyApp.h"
#include "app/info/InfoTypes.h"
#include "app/scenes/LoginScene.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class NamedScene : public engine::Scene {
public:
    explicit NamedScene(std::string n) : name(std::move(n)) {}
    std::string name;
};

class MyAppTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Director::reset(); }
};

TEST_F(MyAppTest, RunEntersTheLoginScene) {
    MyApp::RegisterScene("LoginScene", [](const engine::Value&) -> engine::Ptr<engine::Scene> {
        return engine::make<NamedScene>("login");
    });
    MyApp app;
    app.run();
    auto* running = dynamic_cast<NamedScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->name, "login");
}

TEST_F(MyAppTest, EntryStartsFromLooseFilesUnderRes) {
    engine::log::Capture capture;
    GameEntry();
    EXPECT_FALSE(GAME_RELEASE);
    EXPECT_FALSE(GAME_NEED_UPDATE);
    std::vector<std::string> paths = engine::FileUtils::getInstance().getSearchPaths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "res/"), 1);
    EXPECT_EQ(capture.countContaining("game.zip"), 0u);
    // The shared formulas find the tables from the start.
    EXPECT_NE(td::CalBaseExp(1), 9999999);
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<const ItemInfo>>(
        td::GetItemInfo(td::ItemID_Gold)));
    // The start-up registers the game's scenes: the entry runs the real login scene.
    EXPECT_NE(dynamic_cast<LoginScene*>(engine::Director::getInstance()->getRunningScene()),
              nullptr);
}

TEST_F(MyAppTest, WithoutALoginSceneRunsAnEmptyScene) {
    MyApp::RegisterScene("LoginScene", nullptr);  // a factory-less name counts as missing
    engine::log::Capture capture;
    MyApp app;
    app.run();
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(capture.countContaining("LoginScene"), 1u);
}

TEST_F(MyAppTest, ScenesByNameReplaceTheRunningOneNextFrame) {
    MyApp::RegisterScene("Other", [](const engine::Value& args) -> engine::Ptr<engine::Scene> {
        return engine::make<NamedScene>(args.asString());
    });
    engine::Director* director = engine::Director::getInstance();
    ASSERT_TRUE(MyApp::EnterScene("Other", "first"));
    ASSERT_TRUE(MyApp::EnterScene("Other", "second"));
    EXPECT_EQ(dynamic_cast<NamedScene*>(director->getRunningScene())->name, "first");
    director->mainLoop(1.f / 60);
    EXPECT_EQ(dynamic_cast<NamedScene*>(director->getRunningScene())->name, "second");

    engine::log::Capture capture;
    EXPECT_FALSE(MyApp::EnterScene("NoSuchScene"));
    EXPECT_EQ(capture.count(), 1u);
}

TEST_F(MyAppTest, StartupStepsKeepTheGamesLoadOrder) {
    EXPECT_EQ(
        MyApp::GetStartupStepNames(),
        (std::vector<std::string>{"UpdateUtil", "ConstantUtils", "FunctionUtils", "UIUtils",
                                  "LanguageManager", "MathUtils", "LocalDataUtil", "SoundUtil",
                                  "PlatformUtils", "ModuleControl", "WallClock"}));
}

class CountingManager : public GameControl {
public:
    explicit CountingManager(td::GameControlType level) : GameControl(level) {}
    int resets = 0;
    void ClearValue() override { ++resets; }
};

TEST_F(MyAppTest, ExitResetsEveryLevelAndEndsTheLoop) {
    CountingManager info(td::GameControlType::ExitGame);
    CountingManager battle(td::GameControlType::EnterMap);
    MyApp app;
    app.exit();
    EXPECT_EQ(info.resets, 1);
    EXPECT_EQ(battle.resets, 1);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST(TraceHandler, WritesTheErrorBetweenTwoRules) {
    engine::log::Capture capture;
    __G__TRACKBACK__("attempt to index a nil value");
    const auto& lines = capture.lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front().text, std::string(40, '-'));
    EXPECT_EQ(lines[1].text, "GAME ERROR: attempt to index a nil value");
    EXPECT_EQ(lines[2].text, "");
    EXPECT_EQ(lines.back().text, std::string(40, '-'));
}

}  // namespace
