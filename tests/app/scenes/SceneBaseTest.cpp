// What is tested: the scene base's pause counter and what it reaches (the four battle managers,
// the map node and the barracks, nothing else), the frame loop's managers and their order by
// scene kind, the time factor on their frame time, and the scene's own listeners leaving with it.
#include "SceneFixture.h"

#include "app/actor/ActorBase.h"
#include "app/actor/Home.h"
#include "engine/event/EventDispatcher.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectManager.h"
#include "app/utils/EventUtils.h"
#include "native/CGameTileMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scenetest {
namespace {

/// A scene of a given kind, as the scenes of the game set their kinds.
class KindScene : public GameSceneBase {
public:
    // The kind is fixed on construction and so is known before the scene runs its first frame.
    explicit KindScene(td::SceneType type) { m_eType = type; }
};

using SceneBaseTest = SceneTest;

// Each case plays its requests in order in a new battle and compares every reached object with one
// value, `paused`. The counter never drops below 0, and the scene runs again only when it is back
// at 0.
TEST_F(SceneBaseTest, PauseCounterReachesTheBattleManagersTheMapAndTheBarracks) {
    struct Case {
        std::vector<bool> requests;  ///< true: pause, false: resume
        int counter;
    };
    const Case cases[] = {
        {{true}, 1},
        {{true, true, false}, 1},
        {{true, true, false, false}, 0},
        {{false}, 0},
        {{false, true}, 1},  // a resume at 0 is not credited against a later pause
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that no count is left from the one before; the assertion
        // after it makes sure.
        BattleScene* scene = startBattle(kTuiTa);
        ASSERT_EQ(scene->GetPauseCount(), 0);
        for (bool request : c.requests) {
            scene->SetPause(request);
        }
        const bool paused = c.counter > 0;
        SCOPED_TRACE(testing::Message() << "requests " << c.requests.size() << ", counter "
                                        << c.counter);
        EXPECT_EQ(scene->GetPauseCount(), c.counter);
        EXPECT_EQ(scene->IsPause(), paused);
        EXPECT_EQ(battle()->IsPause(), paused);
        EXPECT_EQ(registry()->IsPause(), paused);
        EXPECT_EQ(BuffManager::GetInstance()->IsPause(), paused);
        EXPECT_EQ(EffectManager::GetInstance()->IsPause(), paused);
        EXPECT_EQ(battle()->GetGameMap()->isPaused(), paused);
        // Counted because the loop alone would also pass if the registry held no barracks.
        int camps = 0;
        for (const auto& [tag, actor] : registry()->GetNeutralityVec()) {
            if (actor->GetType() == td::ActorType::Camp) {
                EXPECT_EQ(actor->isPaused(), paused);
                ++camps;
            }
        }
        EXPECT_EQ(camps, 2);
        // Other actors keep their node running: only their updates stand still.
        EXPECT_FALSE(registry()->FindHome(true)->isPaused());
    }
}

// The observer is told each manager's name as it is updated. Comparing whole lists checks the
// order as well as the members, and shows that only the battle kind runs the four battle managers.
TEST_F(SceneBaseTest, FrameLoopUpdatesTheManagersOfTheSceneKindInOrder) {
    struct Case {
        td::SceneType type;
        std::vector<std::string> managers;
    };
    const Case cases[] = {
        {td::SceneType::Main, {"UserDataManager", "TriggerManager"}},
        {td::SceneType::Battle,
         {"UserDataManager", "TriggerManager", "GameDataManager", "EffectManager", "BuffManager",
          "ActorManager"}},
        {td::SceneType::Other, {"UserDataManager", "TriggerManager"}},
    };
    for (const Case& c : cases) {
        // run() already steps a frame. The observer is set after it, so `seen` holds exactly the
        // one frame that follows.
        run(engine::make<KindScene>(c.type));
        std::vector<std::string> seen;
        GameSceneBase::SetFrameObserver(
            [&](std::string_view manager, float) { seen.emplace_back(manager); });
        frameOnce();
        // The observer refers to `seen`, which ends with this round of the loop, so it has to go
        // first.
        GameSceneBase::SetFrameObserver({});
        EXPECT_EQ(seen, c.managers) << "scene kind " << td::toInt(c.type);
    }
}

TEST_F(SceneBaseTest, TimeFactorScalesTheManagersFrameTimeUntilExit) {
    auto scene = engine::make<KindScene>(td::SceneType::Battle);
    run(scene);
    scene->setTimeScale(0.5f);
    std::vector<float> times;
    GameSceneBase::SetFrameObserver([&](std::string_view, float dt) { times.push_back(dt); });
    // A frame of 0.1 s at a factor of 0.5 reaches each of the six managers as 0.05 s.
    frameOnce(0.1f);
    GameSceneBase::SetFrameObserver({});
    ASSERT_EQ(times.size(), 6u);
    for (float dt : times) {
        EXPECT_FLOAT_EQ(dt, 0.05f);
    }
    // Replacing the scene makes it exit, and that sets the factor back to 1. `scene` still owns
    // the object, so the value can be read afterwards.
    run(engine::make<KindScene>(td::SceneType::Main));
    EXPECT_FLOAT_EQ(scene->getTimeScale(), 1.f);
}

// Two listeners on one event name both stay registered and both hear it. After the change of scene
// the count must stay at 2, and the old scene's own list must be empty.
TEST_F(SceneBaseTest, ListenersOfTheSceneLeaveWithIt) {
    auto scene = engine::make<KindScene>(td::SceneType::Main);
    run(scene);
    int heard = 0;
    scene->AddCustomEvent("SCENE_TEST_EVENT", [&](engine::EventCustom&) { ++heard; });
    scene->AddCustomEvent("SCENE_TEST_EVENT", [&](engine::EventCustom&) { ++heard; });
    td::dispatchEvent("SCENE_TEST_EVENT");
    EXPECT_EQ(heard, 2);
    run(engine::make<KindScene>(td::SceneType::Main));
    td::dispatchEvent("SCENE_TEST_EVENT");
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(scene->GetCustomListenerCount(), 0u);
}

TEST_F(SceneBaseTest, ForegroundMaskSwallowsEveryTapUntilRemoved) {
    auto scene = engine::make<KindScene>(td::SceneType::Main);
    run(scene);
    int taps = 0;
    // A listener outside the scene that counts the touches reaching it. It stands for whatever
    // lies under the mask.
    auto below = engine::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&](engine::Touch&, engine::EventTouch&) {
        ++taps;
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    // Begins and ends the touch, so that touch number 1 is free again for the next tap.
    auto tap = [&](engine::Vec2 point) {
        director->getEventDispatcher()->dispatchTouchBegan(1, point);
        director->getEventDispatcher()->dispatchTouchEnded(1, point);
    };
    scene->CreateForgroundMask();
    tap({10, 10});
    // A second point far from the first, since a mask over only part of the screen could swallow
    // one of them by chance.
    tap({1130, 630});
    EXPECT_EQ(taps, 0);
    scene->RemoveForgroundMask();
    // Removing a mask that is already gone must do nothing; the tap after it gets through as
    // usual.
    scene->RemoveForgroundMask();
    tap({10, 10});
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace scenetest
