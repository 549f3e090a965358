/*
 * Drives the Director singleton by hand, one frame per call, and checks scene switches, fades, the
 * overlay, pause notices, frame services and the clock. Several tests run LoggingScene objects,
 * which append their lifecycle calls to a vector in the fixture, so a whole sequence is compared
 * at once. Replacing a scene only queues the change, and a later mainLoop call carries it out, so
 * the tests look at the state both before and after that frame. The fixture resets the singleton
 * around each test, because scenes, timers and listeners live in it and would otherwise reach the
 * next test.
 */
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A scene that writes its lifecycle to a log it does not own, so the vector must outlive the
// scene. Entering is logged after the base call and leaving before it, so the two sequences mirror
// each other.
class LoggingScene : public Scene {
public:
    LoggingScene(std::string name, std::vector<std::string>* log)
        : m_name(std::move(name)), m_log(log) {}
    void onEnter() override {
        Scene::onEnter();
        m_log->push_back("enter " + m_name);
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        m_log->push_back("entered " + m_name);
    }
    void onExit() override {
        m_log->push_back("exit " + m_name);
        Scene::onExit();
    }
    void cleanup() override {
        m_log->push_back("cleanup " + m_name);
        Scene::cleanup();
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

class DirectorTest : public ::testing::Test {
protected:
    // Gives each test a new Director, so defaults such as the 1136x640 frame and the scale of 1
    // hold whatever ran before.
    void SetUp() override { Director::reset(); }
    void TearDown() override { Director::reset(); }
    Director* director() { return Director::getInstance(); }
    std::vector<std::string> log;  // outlives the scenes: TearDown's reset still logs
};

}  // namespace

TEST_F(DirectorTest, LayoutScaleIsTheSmallerRatioToTheDesignSize) {
    EXPECT_FLOAT_EQ(director()->getLayoutScale(), 1.f);
    // 2272 / 1136 = 2 and 1536 / 640 = 2.4, so the smaller ratio, 2, is the scale.
    director()->setFrameSize({2272, 1536});  // tall tablet: width decides
    EXPECT_FLOAT_EQ(director()->getLayoutScale(), 2.f);
    // 2400 / 1136 is about 2.11 and 1080 / 640 = 1.6875, so this time the height gives the scale.
    director()->setFrameSize({2400, 1080});  // wide phone: height decides
    EXPECT_FLOAT_EQ(director()->getLayoutScale(), 1080.f / 640.f);
    EXPECT_EQ(director()->getVisibleSize(), (Size{2400, 1080}));
    // The conversion flips y against the frame height, 1080 - 80 = 1000, and leaves x alone; the
    // layout scale plays no part in it.
    EXPECT_EQ(director()->convertToGL({10, 80}), (Vec2{10, 1000}));
    EXPECT_EQ(director()->getDesignSize(), (Size{1136, 640}));
}

TEST_F(DirectorTest, ReplaceSceneSwitchesAtTheNextFrameEnteringAndExitingOnce) {
    auto a = make<LoggingScene>("a", &log);
    auto b = make<LoggingScene>("b", &log);
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), a.get());
    director()->replaceScene(b);
    // The request alone changes nothing: the old scene stays the running one until the frame
    // below.
    EXPECT_EQ(director()->getRunningScene(), a.get());
    director()->mainLoop(0.016f);
    EXPECT_EQ(director()->getRunningScene(), b.get());
    // A second frame would show up in the log if the switch were carried out twice.
    director()->mainLoop(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "entered a", "exit a", "cleanup a",
                                             "enter b", "entered b"}));
}

TEST_F(DirectorTest, FadeTransitionExitsAndEntersOnceEach) {
    auto a = make<LoggingScene>("a", &log);
    auto b = make<LoggingScene>("b", &log);
    director()->runWithScene(a);
    // Drops the two entries from starting scene a, so the log holds only what the fade causes.
    log.clear();
    director()->replaceSceneWithFade(b);  // 0.5 s
    director()->mainLoop(0.1f);           // the transition starts
    ASSERT_TRUE(director()->isInTransition());
    // While the fade lasts, the running scene is the transition itself and neither a nor b.
    auto* fade = dynamic_cast<TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    // The new scene enters as the fade starts, but its "entered" call waits for the end, and the
    // old scene has not left yet.
    EXPECT_EQ(log, (std::vector<std::string>{"enter b"}));
    director()->mainLoop(0.1f);
    EXPECT_GT(fade->getOverlayOpacity(), 0);
    EXPECT_TRUE(a->isRunning());
    // Ten frames of 0.1 s add 1 s, well past the 0.5 s fade.
    for (int i = 0; i < 10; ++i) {
        director()->mainLoop(0.1f);
    }
    EXPECT_EQ(director()->getRunningScene(), b.get());
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    // Unlike a plain replacement, the new scene enters before the old one exits, since both are
    // shown during the fade.
    EXPECT_EQ(log, (std::vector<std::string>{"enter b", "exit a", "cleanup a", "entered b"}));
    EXPECT_EQ(director()->getScheduler()->updateCount(), 0u);  // the transition is gone
}

TEST_F(DirectorTest, ResetEndsTheRunningSceneAndAFadeInProgress) {
    auto a = make<LoggingScene>("a", &log);
    auto b = make<LoggingScene>("b", &log);
    director()->runWithScene(a);
    director()->replaceSceneWithFade(b, 1.f);
    director()->mainLoop(0.1f);
    // From here on the log shows only what the reset does. Both scenes are running at this point,
    // one fading out and one fading in.
    log.clear();
    Director::reset();
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    // Both scenes exit before either is cleaned up. The local pointers keep them alive, so their
    // state can still be read after the reset.
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit b", "cleanup a", "cleanup b"}));
}

TEST_F(DirectorTest, FrameServicesRunFirstAndMayRemoveThemselves) {
    auto scene = Scene::create();
    director()->runWithScene(scene);
    director()->getScheduler()->schedule([&](float) { log.push_back("timer"); }, 0.f);
    // Declared ahead of the call so the lambda can capture it by reference; it holds the real
    // handle by the time a frame runs the service.
    uint64_t h = 0;
    h = director()->addFrameService([&] {
        log.push_back("service");
        director()->removeFrameService(h);
    });
    director()->mainLoop(0.1f);
    director()->mainLoop(0.1f);
    // The service removed itself in the first frame, so the second holds only the timer, whose
    // interval of 0 fires on each frame.
    EXPECT_EQ(log, (std::vector<std::string>{"service", "timer", "timer"}));
}

TEST_F(DirectorTest, OwnPauseTellsListenersOfChanges) {
    std::vector<bool> seen;
    uint64_t h = director()->addOwnPauseListener([&](bool p) { seen.push_back(p); });
    director()->setOwnPause(true);
    // Repeating the current value is not a change, so the listener hears nothing.
    director()->setOwnPause(true);
    director()->setOwnPause(false);
    director()->removeOwnPauseListener(h);
    // The state still changes after the listener is removed, but seen keeps its two entries.
    director()->setOwnPause(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(director()->isOwnPause());
    EXPECT_FALSE(director()->isPaused());
}

TEST_F(DirectorTest, StepWithClockUsesTheInjectedClock) {
    ManualClock clock(100.0);
    director()->setClock(&clock);
    director()->runWithScene(Scene::create());
    // A start value no step can produce, so the check below fails if the timer does not run.
    float seen = -1.f;
    director()->getScheduler()->schedule([&](float dt) { seen = dt; }, 0.f);
    director()->stepWithClock();  // first step: no time has passed
    clock.advance(0.05);
    director()->stepWithClock();
    EXPECT_NEAR(seen, 0.05f, 1e-5);
    EXPECT_NEAR(director()->getDeltaTime(), 0.05f, 1e-5);
    clock.advance(10.0);  // a stall is clamped
    director()->stepWithClock();
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0.25f);
}

// A box the player must answer sits above the scenes: it stays through a scene change, its
// timers go on, it takes a touch before the running scene, and reset ends it.
TEST_F(DirectorTest, TheOverlayOutlivesSceneChangesAndTakesTouchesFirst) {
    auto a = make<LoggingScene>("a", &log);
    director()->runWithScene(a);
    // The overlay is made on first use by getOverlay; this getter only reports it and does not
    // create it.
    EXPECT_EQ(director()->getOverlayIfMade(), nullptr);
    auto box = make<LoggingScene>("box", &log);  // any node that logs its life
    director()->getOverlay()->addChild(box);
    EXPECT_TRUE(box->isRunning());
    int ticks = 0;
    box->schedule([&](float) { ++ticks; }, 0.f, "tick");

    std::vector<std::string> touched;
    auto listen = [&](Node* node, const std::string& name) {
        auto touch = EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        touch->onTouchBegan = [&touched, name](Touch&, EventTouch&) {
            touched.push_back(name);
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, node);
    };
    listen(a.get(), "scene");
    listen(box.get(), "box");
    // The listeners claim any point without a hit test, so only their order decides who gets the
    // touch. The box swallows it, and the scene's listener is not asked.
    director()->getEventDispatcher()->dispatchTouchBegan(0, {5, 5});
    director()->getEventDispatcher()->dispatchTouchEnded(0, {5, 5});
    EXPECT_EQ(touched, std::vector<std::string>{"box"});

    director()->replaceScene(make<LoggingScene>("b", &log));
    director()->mainLoop(0.016f);
    director()->mainLoop(0.016f);
    EXPECT_TRUE(box->isRunning());
    EXPECT_EQ(box->getParent(), director()->getOverlay());
    // One tick for each of the two frames, including the one that changed the scene.
    EXPECT_EQ(ticks, 2);
    Director::reset();
    // The box is the last thing cleaned up, after the running scene has ended.
    EXPECT_EQ(log.back(), "cleanup box");
}
