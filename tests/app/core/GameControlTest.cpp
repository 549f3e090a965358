// Manager lifecycle: which managers each level's reset reaches and in which order, managers
// created during a reset, the registry after DestroyAllControl, singletons, resource clearing
// and Logout's immediate and deferred effects.
// Setup: stand-in managers with the game's names and levels, created in start-up order; a
// stand-in clear scene that resets as the real one does when it enters; a stepped Director.
// Expected: resets newest first, only levels at or above the argument, then the native reset.
#include "app/GameControl.h"
#include "app/MyApp.h"
#include "engine/core/Director.h"
#include "engine/render/AnimationCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using td::GameControlType;

std::vector<std::string> g_resets;

class NamedManager : public GameControl {
public:
    NamedManager(std::string name, GameControlType level)
        : GameControl(level), m_name(std::move(name)) {}
    void ClearValue() override { g_resets.push_back(m_name); }

private:
    std::string m_name;
};

// A row's position in the table stands for the moment of creation; the expected orders below are
// read from it.
struct ManagerSpec {
    const char* name;
    GameControlType level;
};

// Start-up creates ModuleControl and then UserDataManager; the rest in some order of first use.
const ManagerSpec kManagers[] = {
    {"ModuleControl", GameControlType::SwichScene},
    {"UserDataManager", GameControlType::Login},
    {"ActorInfoManager", GameControlType::ExitGame},
    {"SkillInfoManager", GameControlType::ExitGame},
    {"NetManager", GameControlType::ExitGame},
    {"ActivityDataManager", GameControlType::Login},
    {"InformationManager", GameControlType::SwichScene},
    {"TriggerManager", GameControlType::SwichScene},
    {"GameDataManager", GameControlType::EnterMap},
    {"ActorManager", GameControlType::EnterMap},
    {"BuffManager", GameControlType::EnterMap},
    {"StoreDataManager", GameControlType::Login},
    {"EffectManager", GameControlType::EnterMap},
    {"GuideManager", GameControlType::EnterMap},
};

class GameControlReset : public ::testing::Test {
protected:
    void SetUp() override {
        g_resets.clear();
        // Fresh links drop any hook an earlier test installed; the native hook is then the one
        // link set for every test here.
        GameControl::GetLinks() = GameControl::Links();
        // Logging the level as a number puts the native reset into the same sequence as the
        // managers, so a test can tell that it ran last and with which level.
        GameControl::GetLinks().nativeReset = [](GameControlType level) {
            g_resets.push_back("native " + std::to_string(td::toInt(level)));
        };
        for (const ManagerSpec& spec : kManagers) {
            managers.push_back(std::make_unique<NamedManager>(spec.name, spec.level));
        }
    }
    void TearDown() override {
        managers.clear();
        GameControl::GetLinks() = GameControl::Links();
    }

    // Derives the expected log from the table: reading it backwards gives newest first, and the
    // native line closes the list. For Login the three ExitGame rows drop out, which leaves eleven
    // names, from GuideManager to ModuleControl, before the native line.
    std::vector<std::string> namesAtOrAbove(GameControlType level) const {
        std::vector<std::string> names;
        for (auto it = std::rbegin(kManagers); it != std::rend(kManagers); ++it) {
            if (td::toInt(it->level) >= td::toInt(level)) {
                names.push_back(it->name);
            }
        }
        names.push_back("native " + std::to_string(td::toInt(level)));
        return names;
    }

    // The fixture owns the managers while the registry merely points at them, so DestroyAllControl
    // must not delete what it unregisters, or TearDown would delete it a second time.
    std::vector<std::unique_ptr<GameControl>> managers;
};

// The list is written out by hand as a check that does not depend on namesAtOrAbove.
// StoreDataManager was created between BuffManager and EffectManager but has level Login, so the
// walk passes over it.
TEST_F(GameControlReset, EnterMapResetsTheFiveBattleManagersNewestFirst) {
    GameControl::ClearValueForType(GameControlType::EnterMap);
    EXPECT_EQ(g_resets, (std::vector<std::string>{"GuideManager", "EffectManager", "BuffManager",
                                                  "ActorManager", "GameDataManager", "native 3"}));
}

TEST_F(GameControlReset, EachLevelResetsItselfAndEveryHigherLevel) {
    for (GameControlType level : {GameControlType::ExitGame, GameControlType::Login,
                                  GameControlType::SwichScene, GameControlType::EnterMap}) {
        g_resets.clear();
        GameControl::ClearValueForType(level);
        EXPECT_EQ(g_resets, namesAtOrAbove(level)) << td::toInt(level);
    }
    // At start-up UserDataManager came second, so a Login reset reaches it before ModuleControl.
    g_resets.clear();
    // The loop above compares whole lists built from the table; this pair spells out that creation
    // order decides, not level, since UserDataManager has the lower level of the two.
    GameControl::ClearValueForType(GameControlType::Login);
    auto user = std::find(g_resets.begin(), g_resets.end(), "UserDataManager");
    auto module = std::find(g_resets.begin(), g_resets.end(), "ModuleControl");
    EXPECT_LT(user, module);
}

// Registers another manager from inside its own ClearValue, which makes the registry grow while
// ClearValueForType is walking it.
class SpawningManager : public GameControl {
public:
    SpawningManager() : GameControl(GameControlType::EnterMap) {}
    void ClearValue() override {
        g_resets.push_back("spawner");
        // Spawning once keeps the second reset from replacing, and so destroying, a manager that
        // is itself registered.
        if (!spawned) {
            spawned = std::make_unique<NamedManager>("spawned", GameControlType::EnterMap);
        }
    }
    std::unique_ptr<NamedManager> spawned;
};

TEST_F(GameControlReset, AManagerCreatedDuringTheWalkIsNotResetByIt) {
    // Built after the fixture's managers, so it is the newest and comes first in the walk. As a
    // local it is gone, with the manager it owns, before TearDown runs.
    SpawningManager spawner;
    g_resets.clear();
    GameControl::ClearValueForType(GameControlType::EnterMap);
    EXPECT_EQ(g_resets.front(), "spawner");
    EXPECT_EQ(std::count(g_resets.begin(), g_resets.end(), "spawned"), 0);
    // New managers join at the back of the registry. The next walk therefore logs "spawned", then
    // "spawner", then GuideManager and the rest.
    EXPECT_EQ(GameControl::GetControls().back(), spawner.spawned.get());
    g_resets.clear();
    GameControl::ClearValueForType(GameControlType::EnterMap);
    EXPECT_EQ(g_resets.front(), "spawned");  // the next reset reaches it, newest first
}

// The order is the reverse of ClearValueForType's, and the log holds exactly one line per table
// row, so the native hook is not called here.
TEST_F(GameControlReset, DestroyAllControlResetsOldestFirstAndEmptiesTheRegistry) {
    GameControl::DestroyAllControl();
    ASSERT_EQ(g_resets.size(), std::size(kManagers));
    EXPECT_EQ(g_resets.front(), "ModuleControl");
    EXPECT_EQ(g_resets.back(), "GuideManager");
    EXPECT_TRUE(GameControl::GetControls().empty());
    g_resets.clear();
    // With an empty registry the native reset still runs, and its line is the only one.
    GameControl::ClearValueForType(GameControlType::ExitGame);
    EXPECT_EQ(g_resets, std::vector<std::string>{"native 0"});
}

// Counts its resets in a member instead of logging them, so an instance that stays registered
// after its test cannot add lines to the exact lists the other tests compare.
class LoginLevelManager : public GameControlSingleton<LoginLevelManager, GameControlType::Login> {
public:
    LoginLevelManager() { ++constructions; }
    static inline int constructions = 0;
    int resets = 0;
    void ClearValue() override { ++resets; }
};

TEST(GameControlSingletonTest, CreatedOnFirstUseAndRegisteredOnce) {
    LoginLevelManager* first = LoginLevelManager::GetInstance();
    EXPECT_EQ(LoginLevelManager::GetInstance(), first);
    EXPECT_EQ(LoginLevelManager::constructions, 1);
    EXPECT_EQ(first->GetType(), GameControlType::Login);
    // Registered once at creation; only DestroyAllControl (the application's end, which another
    // test of this binary plays) takes it out again.
    const auto& controls = GameControl::GetControls();
    // This is 0 when the tests are repeated in one process and DestroyAllControl has emptied the
    // registry since the instance was made, otherwise 1. The last check adds this count, so it
    // holds either way.
    const auto registered = std::count(controls.begin(), controls.end(), first);
    ASSERT_LE(registered, 1);
    const int resets = first->resets;
    // SwichScene is above Login, so this walk must leave a Login manager alone.
    GameControl::ClearValueForType(GameControlType::SwichScene);
    EXPECT_EQ(first->resets, resets);
    GameControl::ClearValueForType(GameControlType::Login);
    EXPECT_EQ(first->resets, resets + registered);
}

TEST(GameControlResources, ClearResEmptiesTheCachesAndUnloadsSounds) {
    int unloads = 0;
    // The hook refers to a local variable, so the links have to be replaced before the test
    // returns.
    GameControl::GetLinks().unloadAllSound = [&] { ++unloads; };
    engine::AnimationCache::getInstance().addAnimation(std::make_shared<engine::Animation>(),
                                                       "walk");
    GameControl::ClearRes();
    EXPECT_FALSE(engine::AnimationCache::getInstance().getAnimation("walk"));
    EXPECT_EQ(unloads, 1);
    GameControl::GetLinks() = GameControl::Links();
}

// Stands in for the clear scene: on entering it resets as the real one does.
class StandInClearScene : public engine::Scene {
public:
    explicit StandInClearScene(td::SceneType target) : m_target(target) {}
    // The marker goes into the log before the resets, so the comparison shows that they happen on
    // entering the scene and not when it is built.
    void onEnter() override {
        engine::Scene::onEnter();
        g_resets.push_back("clear scene enters");
        GameControl::ClearValueForType(m_target == td::SceneType::Login
                                           ? GameControlType::Login
                                           : GameControlType::SwichScene);
        GameControl::ClearRes();
    }

private:
    td::SceneType m_target;
};

TEST_F(GameControlReset, LogoutStopsAndRepointsAtOnceAndResetsWhenTheClearSceneEnters) {
    GameControl::GetLinks().stopHeartBeat = [] { g_resets.push_back("heartbeat stopped"); };
    GameControl::GetLinks().resetServer = [] { g_resets.push_back("login server"); };
    // The factory turns the scene argument back into a SceneType, so the level that gets reset
    // shows which target Logout passed on.
    MyApp::RegisterScene("ClearScene", [](const engine::Value& args) -> engine::Ptr<engine::Scene> {
        return engine::make<StandInClearScene>(static_cast<td::SceneType>(args.asInt()));
    });
    engine::Director* director = engine::Director::getInstance();
    engine::Ptr<engine::Scene> battle = engine::Scene::create();
    // A scene has to be running already: the change then waits for the next frame, which is what
    // separates the two halves of this test.
    director->runWithScene(battle);

    GameControl::Logout();
    EXPECT_EQ(g_resets, (std::vector<std::string>{"heartbeat stopped", "login server"}));
    EXPECT_EQ(director->getRunningScene(), battle.get());

    g_resets.clear();
    // One frame carries out the pending scene change.
    director->mainLoop(1.f / 60);
    ASSERT_NE(dynamic_cast<StandInClearScene*>(director->getRunningScene()), nullptr);
    // A full Login list means the clear scene was given the login scene as its target; any other
    // target would reset from SwichScene up and leave out the three other Login managers.
    std::vector<std::string> expected = namesAtOrAbove(GameControlType::Login);
    expected.insert(expected.begin(), "clear scene enters");
    EXPECT_EQ(g_resets, expected);
    // The Director is shared by the whole binary and the fixture's TearDown does not touch it, so
    // the running scene is dropped here.
    engine::Director::reset();
}

}  // namespace
