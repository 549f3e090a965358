/*
 * Runs timers and per-frame updates through whole Director frames and counts how often they fire.
 * The fixture starts a scene first, so nodes added to it are running and their entries are live,
 * while timers put straight on the scheduler belong to no node. The tests cover pausing, time
 * scale, delays, cancelling, update priority, and nodes that vanish while their entries still
 * exist. Frame lengths are chosen so that the frame in which something fires can be worked out
 * exactly.
 */
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Counts updates and adds up their time, so a test can see both how often update ran and how much
// scaled time it was given.
class Counter : public Node {
public:
    int updates = 0;
    float total = 0.f;
    void update(float dt) override {
        ++updates;
        total += dt;
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        director = Director::getInstance();
        scene = Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { Director::reset(); }
    // Advances n * dt seconds in equal steps; timers and updates run only inside these mainLoop
    // calls.
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            director->mainLoop(dt);
        }
    }
    Scheduler* scheduler() { return director->getScheduler(); }

    Director* director = nullptr;
    Ptr<Scene> scene;
};

}  // namespace

TEST_F(SchedulerTest, PausingANodeDoesNotPauseItsChildren) {
    auto parent = make<Counter>();
    auto child = make<Counter>();
    scene->addChild(parent);
    parent->addChild(child);
    parent->scheduleUpdate();
    child->scheduleUpdate();
    int parentTimer = 0, childTimer = 0;
    // An interval of 0 fires once in each frame, so the timer count can be compared directly with
    // the update count.
    parent->schedule([&](float) { ++parentTimer; }, 0.f);
    child->schedule([&](float) { ++childTimer; }, 0.f);
    frames(2, 0.1f);
    parent->pause();
    parent->pause();  // every call pauses, whatever the state
    frames(3, 0.1f);
    EXPECT_EQ(parent->updates, 2);
    EXPECT_EQ(parentTimer, 2);
    // The child ran in all 2 + 3 frames; the parent ran only in the 2 before its pause.
    EXPECT_EQ(child->updates, 5);
    EXPECT_EQ(childTimer, 5);
    // One resume undoes both pause calls, so pausing is a state and not a nested count.
    parent->resume();
    frames(1, 0.1f);
    EXPECT_EQ(parent->updates, 3);
}

TEST_F(SchedulerTest, TimeScaleDoublesUpdatesAndTimers) {
    auto node = make<Counter>();
    scene->addChild(node);
    node->scheduleUpdate();
    int nodeFires = 0, globalFires = 0;
    node->schedule(
        [&](float dt) {
            ++nodeFires;
            // The callback gets the time since its last run. Quarter-second frames are exact in
            // binary, so four of them make exactly 1 s, as do two at double speed.
            EXPECT_FLOAT_EQ(dt, 1.f);
        },
        1.f);
    scheduler()->schedule([&](float) { ++globalFires; }, 1.f);
    frames(8, 0.25f);
    // Eight frames of 0.25 s are 2 s, so a 1 s timer has fired twice; the 4 s of game time below
    // add four more.
    EXPECT_EQ(nodeFires, 2);
    EXPECT_EQ(globalFires, 2);
    scheduler()->setTimeScale(2.f);
    frames(8, 0.25f);  // 2 s of frames, 4 s of game time
    EXPECT_EQ(nodeFires, 6);
    EXPECT_EQ(globalFires, 6);
    EXPECT_FLOAT_EQ(node->total, 2.f + 4.f);
}

TEST_F(SchedulerTest, RepeatDelayAndIntervalCount) {
    std::vector<int> frameOfFire;
    int frame = 0;
    // The arguments are the interval, the repeat count and the first delay. The callback captures
    // frame by reference and so records the frame in which it runs.
    scheduler()->schedule([&](float) { frameOfFire.push_back(frame); }, 0.5f, 2, 1.f);
    for (frame = 1; frame <= 20; ++frame) {
        director->mainLoop(0.25f);
    }
    // Fires at 1.0, 1.5 and 2.0 s: three times (repeat 2 = two more after the first).
    EXPECT_EQ(frameOfFire, (std::vector<int>{4, 6, 8}));
    // A timer that has used up its repeats leaves the scheduler on its own.
    EXPECT_EQ(scheduler()->timerCount(), 0u);
}

TEST_F(SchedulerTest, NextFrameDelayRunsInTheFollowingFrame) {
    std::vector<int> log;
    int frame = 0;
    scheduler()->scheduleOnce(
        [&] {
            log.push_back(frame);
            // Scheduled from inside a running callback, this one must wait for the next frame.
            // Running it at once would log 1 twice.
            scheduler()->scheduleOnce([&] { log.push_back(frame); }, Scheduler::kNextFrame);
        },
        Scheduler::kNextFrame);
    for (frame = 1; frame <= 4; ++frame) {
        director->mainLoop(1.f / 60.f);
    }
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST_F(SchedulerTest, HandlesCancelAndCallbacksMayCancelThemselves) {
    int a = 0, b = 0;
    TimerHandle ha = scheduler()->schedule([&](float) { ++a; }, 0.1f);
    // Declared first so that the callback can capture it by reference and cancel its own timer; it
    // is filled in before any frame runs.
    TimerHandle hb;
    hb = scheduler()->schedule(
        [&](float) {
            ++b;
            scheduler()->unschedule(hb);
        },
        0.1f);
    frames(3, 0.1f);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(scheduler()->isScheduled(ha));
    EXPECT_FALSE(scheduler()->isScheduled(hb));
    scheduler()->unschedule(ha);
    frames(3, 0.1f);
    EXPECT_EQ(a, 3);
}

TEST_F(SchedulerTest, CleanupCancelsANodeDelay) {
    auto node = Node::create();
    scene->addChild(node);
    bool fired = false;
    node->scheduleOnce([&] { fired = true; }, 1.f);
    frames(2, 0.25f);
    // Half of the 1 s delay has passed here. The 2 s of frames that follow would reach its end if
    // the entry were still there.
    node->removeFromParent();  // cleanup
    frames(8, 0.25f);
    EXPECT_FALSE(fired);
    EXPECT_EQ(scheduler()->timerCount(), 0u);
}

TEST_F(SchedulerTest, RemovalWithoutCleanupPausesUntilReAdded) {
    auto node = Node::create();
    scene->addChild(node);
    int fired = 0;
    node->scheduleOnce([&] { ++fired; }, 1.f);
    frames(2, 0.25f);
    // Passing false skips the cleanup, so the entry survives but its time stands still while the
    // node is out of the tree.
    node->removeFromParent(false);
    frames(8, 0.25f);
    EXPECT_EQ(fired, 0);
    scene->addChild(node);
    // 0.5 s ran before the removal and 0.5 s runs now, which completes the 1 s delay.
    frames(2, 0.25f);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, ADeadNodesTimerNeverRuns) {
    bool fired = false;
    {
        // The block's end drops the last reference, so the node is destroyed while its entries are
        // still registered.
        auto orphan = Node::create();
        scene->addChild(orphan);
        orphan->scheduleOnce([&] { fired = true; }, 0.5f);
        orphan->scheduleUpdate();
        // Dropped without cleanup: the entries see the node is gone.
        scene->removeChild(orphan.get(), false);
    }
    frames(4, 0.25f);
    EXPECT_FALSE(fired);
    // The entries of the dead node are not only skipped but also cleared out of the scheduler.
    EXPECT_EQ(scheduler()->timerCount(), 0u);
    EXPECT_EQ(scheduler()->updateCount(), 0u);
}

TEST_F(SchedulerTest, DroppedCallbackMayHoldTheLastReferenceToAScheduledNode) {
    auto held = Node::create();
    held->scheduleUpdate();
    held->schedule([](float) {}, 1.f);
    // Captures the pointer by value, so the callback becomes an owner of the node, and the only
    // one after the reset below.
    TimerHandle owner = scheduler()->schedule([held](float) {}, 1.f);
    held.reset();
    // Dropping the callback destroys the node, whose destructor drops its own entries while
    // the scheduler is still clearing away the callback.
    scheduler()->unschedule(owner);
    frames(2, 0.1f);
    EXPECT_EQ(scheduler()->timerCount(), 0u);
    EXPECT_EQ(scheduler()->updateCount(), 0u);
}

TEST_F(SchedulerTest, NodeRemovesItselfFromItsOwnTimerAndUpdate) {
    struct SelfRemover : Node {
        int* updates;
        explicit SelfRemover(int* u) : updates(u) {}
        void update(float) override {
            ++*updates;
            removeFromParent();
            setPosition(1, 1);  // touches the node after its last owner let go
        }
    };
    int updates = 0;
    {
        // The inner scope gives up the test's reference, leaving the scene as the owner. The node
        // then loses its last outside owner within its own update.
        auto n = make<SelfRemover>(&updates);
        scene->addChild(n);
        n->scheduleUpdate();
    }
    int timerRuns = 0;
    {
        auto n = Node::create();
        scene->addChild(n);
        // A raw pointer, because capturing the owning one would keep the node alive and the test
        // would prove nothing.
        Node* raw = n.get();
        n->schedule(
            [raw, &timerRuns](float) {
                ++timerRuns;
                raw->removeFromParent();
                raw->setName("still alive during the callback");
            },
            0.1f);
    }
    frames(5, 0.1f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(timerRuns, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, GlobalTimersSurviveScenesAndNodePauseButNotDirectorPause) {
    int fires = 0;
    scheduler()->schedule([&](float) { ++fires; }, 0.f);
    scene->pause();
    frames(1, 0.1f);
    director->replaceScene(Scene::create());
    frames(2, 0.1f);
    // One frame with the scene paused and two around the scene change: the global timer fired in
    // all three.
    EXPECT_EQ(fires, 3);
    director->pause();
    int services = 0;
    director->addFrameService([&] { ++services; });
    frames(3, 0.1f);
    EXPECT_EQ(fires, 3);
    // Frame services go on while the director is paused, unlike timers.
    EXPECT_EQ(services, 3);
    director->resume();
    frames(1, 0.1f);
    EXPECT_EQ(fires, 4);
}

TEST_F(SchedulerTest, UpdatePriorityOrder) {
    std::vector<int> order;
    struct Tagged : Node {
        std::vector<int>* order;
        int id;
        Tagged(std::vector<int>* o, int i) : order(o), id(i) {}
        void update(float) override { order->push_back(id); }
    };
    auto a = make<Tagged>(&order, 1);
    auto b = make<Tagged>(&order, 2);
    auto c = make<Tagged>(&order, 3);
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    // Lower priorities run first and equal ones in the order they were scheduled, so the node
    // added first comes last.
    a->scheduleUpdate(5);
    b->scheduleUpdate(0);
    c->scheduleUpdate(0);
    frames(1, 0.1f);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
}
