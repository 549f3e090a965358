/*
 * Runs actions on real nodes by stepping the director by hand with chosen frame lengths, then
 * checks the state the nodes end up in. The fixture builds a fresh director, a running scene and
 * one child node for each test; an action started with runAction moves only when frames() or a
 * direct mainLoop() call passes time on. The Easing tests need none of this and call the curve
 * functions directly. Expected values follow from duration and elapsed time, so changing a frame
 * length means working them out again.
 */
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The scene and node pointers are released only when the fixture is destroyed, after TearDown, so
// both can outlive the director they ran under. The raw director pointer holds only until the next
// reset.
class ActionTest : public ::testing::Test {
protected:
    // The reset comes before getInstance, so that time scale, pause state and running actions left
    // by another test do not carry over.
    void SetUp() override {
        Director::reset();
        director = Director::getInstance();
        scene = Scene::create();
        director->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override { Director::reset(); }
    // Steps of 0.25 and 0.125 add up exactly in binary floating point, so a one second action ends
    // on the fourth or eighth frame and not one later. Steps such as 0.1 or 0.05 do not have that
    // property.
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            director->mainLoop(dt);
        }
    }

    Director* director = nullptr;
    Ptr<Scene> scene;
    Ptr<Node> node;
};

// A failed check is reported at the lines in here, not at the caller's line; the test's name and
// the printed values tell which call it was.
void expectPos(const Node& n, float x, float y) {
    EXPECT_NEAR(n.getPosition().x, x, 1e-3f);
    EXPECT_NEAR(n.getPosition().y, y, 1e-3f);
}

}  // namespace

TEST_F(ActionTest, MoveByTakesItsDurationFromRunAction) {
    node->setPosition(10, 10);
    node->runAction(MoveBy::create(1.f, {100, -20}));
    // The first frame already counts in full: two frames make 0.5 s, half of the move, so (10, 10)
    // plus (50, -10) gives (60, 0).
    frames(2, 0.25f);
    expectPos(*node, 60, 0);
    frames(2, 0.25f);
    expectPos(*node, 110, -10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceRunsInOrderWithCallsInBetween) {
    std::vector<std::string> log;
    node->runAction(Sequence::create(
        MoveTo::create(0.5f, {100, 0}),
        CallFunc::create([&] { log.push_back("at " + std::to_string(int(node->getPositionX()))); }),
        DelayTime::create(0.5f), MoveBy::create(0.5f, {0, 50}),
        CallFunc::create([&] { log.push_back("end"); })));
    // The move ends exactly at 0.5 s and the call after it runs in that same frame, not in the
    // next one. The log holds the x position to show that the move had already reached its end by
    // then.
    frames(2, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"at 100"}));
    frames(2, 0.25f);
    expectPos(*node, 100, 0);
    frames(2, 0.25f);
    expectPos(*node, 100, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"at 100", "end"}));
    // The sequence is over at 1.5 s; another second of frames must not run its calls again.
    frames(4, 0.25f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ActionTest, OneLongFrameRunsEveryStepOfASequenceOnce) {
    int calls = 0;
    node->runAction(
        Sequence::create(CallFunc::create([&] { ++calls; }), MoveBy::create(0.1f, {1, 0}),
                         CallFunc::create([&] { ++calls; }), MoveBy::create(0.1f, {1, 0}),
                         CallFunc::create([&] { ++calls; })));
    // One 5 s frame covers the whole 0.2 s sequence. Each step must still run once and in full:
    // three calls, and two moves of 1 that add up to x = 2.
    frames(1, 5.f);
    EXPECT_EQ(calls, 3);
    expectPos(*node, 2, 0);
}

TEST_F(ActionTest, TimeScaleDoublesActions) {
    director->getScheduler()->setTimeScale(2.f);
    node->runAction(MoveBy::create(1.f, {100, 0}));
    // A frame of 0.25 s counts as 0.5 s at scale 2, so the one second move is half done after one
    // frame and finished after two.
    frames(1, 0.25f);
    expectPos(*node, 50, 0);
    frames(1, 0.25f);
    expectPos(*node, 100, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, PausedNodeHoldsItsActionsButNotItsChildrens) {
    auto child = Node::create();
    node->addChild(child);
    node->runAction(MoveBy::create(1.f, {100, 0}));
    child->runAction(MoveBy::create(1.f, {100, 0}));
    node->pause();
    frames(2, 0.25f);
    expectPos(*node, 0, 0);
    expectPos(*child, 50, 0);
    node->resume();
    // Time spent paused is not made up: only the 0.5 s after resume counts, so the node stands at
    // 50 and not at 100.
    frames(2, 0.25f);
    expectPos(*node, 50, 0);
}

TEST_F(ActionTest, DirectorPauseStopsActions) {
    node->runAction(MoveBy::create(1.f, {100, 0}));
    director->pause();
    frames(4, 0.25f);
    expectPos(*node, 0, 0);
    director->resume();
    frames(4, 0.25f);
    expectPos(*node, 100, 0);
}

TEST_F(ActionTest, ActionsDieWithTheirNode) {
    bool called = false;
    // The test keeps its own pointer to the sequence, so it can still ask for the running state
    // and target after the node has let go of it.
    auto seq = Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { called = true; }));
    node->runAction(seq);
    frames(1, 0.25f);
    node->removeFromParent();
    EXPECT_FALSE(seq->isRunning());
    EXPECT_EQ(seq->getTarget(), nullptr);
    // Another second is well past the 0.25 s left of the delay, so a sequence that had survived
    // the removal would have made its call by now.
    frames(4, 0.25f);
    EXPECT_FALSE(called);
    EXPECT_EQ(director->getActionManager()->targetCount(), 0u);
}

TEST_F(ActionTest, ANodeRemovesItselfFromItsOwnActions) {
    bool after = false;
    WeakPtr<Node> weak = node;
    node->runAction(Sequence::create(DelayTime::create(0.25f), RemoveSelf::create(),
                                     CallFunc::create([&] { after = true; })));
    auto other = Node::create();
    scene->addChild(other);
    // The lambda takes a raw pointer because a captured Ptr would itself keep the node alive and
    // spoil the expiry check below.
    Node* raw = other.get();
    other->runAction(Spawn::create(CallFunc::create([raw] {
                                       raw->removeFromParent();
                                       raw->setPosition(5, 5);  // still alive while its action runs
                                   }),
                                   MoveBy::create(1.f, {10, 0})));
    WeakPtr<Node> weakOther = other;
    // From here the test holds no strong reference, so the nodes must live through their own
    // removal without its help and be freed afterwards.
    node.reset();
    other.reset();
    frames(4, 0.25f);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(weakOther.expired());
    EXPECT_FALSE(after);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, StopAndGetByTag) {
    auto a = MoveBy::create(1.f, {100, 0});
    a->setTag(7);
    auto b = RotateBy::create(1.f, 90);
    b->setTag(8);
    node->runAction(a);
    node->runAction(b);
    EXPECT_EQ(node->getActionByTag(7), a.get());
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    // One second is enough for the rotation to finish, and would have carried the node to x = 100
    // if the stopped move were still running.
    frames(4, 0.25f);
    expectPos(*node, 0, 0);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
    // Running one action twice at once is refused.
    auto c = MoveBy::create(1.f, {1, 0});
    EXPECT_NE(node->runAction(c), nullptr);
    auto other = Node::create();
    scene->addChild(other);
    EXPECT_EQ(other->runAction(c), nullptr);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatSpawnSpeedAndRepeatForever) {
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    // Calls take no time, so all three repeats fit into a single frame.
    frames(1, 0.1f);
    EXPECT_EQ(calls, 3);

    node->runAction(Repeat::create(MoveBy::create(0.5f, {10, 0}), 3));
    frames(6, 0.25f);
    expectPos(*node, 30, 0);

    auto spinner = Node::create();
    scene->addChild(spinner);
    int rounds = 0;
    spinner->runAction(RepeatForever::create(
        Sequence::create(RotateBy::create(0.5f, 90), CallFunc::create([&] { ++rounds; }))));
    // Two seconds hold four rounds of 0.5 s. The angle adds up to 4 * 90 = 360 and is not wrapped
    // back to 0.
    frames(8, 0.25f);
    EXPECT_EQ(rounds, 4);
    EXPECT_NEAR(spinner->getRotation(), 360, 1e-3);

    auto fast = Node::create();
    scene->addChild(fast);
    fast->runAction(Speed::create(MoveBy::create(1.f, {100, 0}), 2.f));
    fast->runAction(Spawn::create(ScaleTo::create(1.f, 2.f), FadeTo::create(0.5f, 0)));
    // At 0.5 s the doubled speed has finished the one second move and the fade is done, while the
    // scale is halfway from 1 to 2. The spawn goes on until its longest part ends.
    frames(2, 0.25f);
    expectPos(*fast, 100, 0);
    EXPECT_EQ(fast->getOpacity(), 0);
    EXPECT_NEAR(fast->getScale(), 1.5f, 1e-3);
    frames(2, 0.25f);
    EXPECT_NEAR(fast->getScale(), 2.f, 1e-3);
}

TEST_F(ActionTest, PropertyActionsReachTheirEnds) {
    node->setOpacity(0);
    node->setColor({0, 0, 0});
    node->setScale(2.f);
    // ScaleBy multiplies the scale found at the start: 2 * -1 = -2 and 2 * 0.5 = 1. RotateTo takes
    // the smaller turn, so 270 degrees is reached as -90.
    node->runAction(Spawn::create(FadeIn::create(1.f), TintTo::create(1.f, {255, 128, 0}),
                                  ScaleBy::create(1.f, -1.f, 0.5f), RotateTo::create(1.f, 270.f),
                                  JumpBy::create(1.f, {100, 0}, 50, 2)));
    // Two jumps in one second take 0.5 s each, so 0.125 s is a quarter of the way through the
    // first one.
    frames(1, 0.125f);
    EXPECT_GT(node->getPositionY(), 10.f);  // in the air
    frames(7, 0.125f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getColor(), (Color3B{255, 128, 0}));
    EXPECT_NEAR(node->getScaleX(), -2.f, 1e-3);
    EXPECT_NEAR(node->getScaleY(), 1.f, 1e-3);
    EXPECT_NEAR(node->getRotation(), -90.f, 1e-3);  // the short way round
    expectPos(*node, 100, 0);

    auto b = Node::create();
    scene->addChild(b);
    b->setPosition(10, 10);
    b->runAction(BezierTo::create(1.f, {{10, 100}, {100, 100}, {100, 10}}));
    // Halfway, the cubic curve has y = (10 + 3 * 100 + 3 * 100 + 10) / 8 = 77.5, hence the bound
    // of 70. The points are absolute positions, not offsets from the start.
    frames(2, 0.25f);
    EXPECT_GT(b->getPositionY(), 70.f);
    frames(2, 0.25f);
    expectPos(*b, 100, 10);

    auto blink = Node::create();
    scene->addChild(blink);
    blink->runAction(Sequence::create(Hide::create(), Show::create(), Blink::create(1.f, 2)));
    // Hide and Show take no time, so this frame already lies 0.1 s into the blink, which starts
    // with its hidden phase. The ten frames that follow go 0.1 s past the end, which leaves room
    // for rounding.
    frames(1, 0.1f);
    EXPECT_FALSE(blink->isVisible());
    frames(10, 0.1f);
    EXPECT_TRUE(blink->isVisible());
}

TEST_F(ActionTest, TargetedActionHoldsItsOtherNodeWeakly) {
    auto other = Node::create();
    scene->addChild(other);
    node->runAction(Sequence::create(TargetedAction::create(other, MoveBy::create(0.5f, {10, 0})),
                                     CallFunc::create([&] { other->removeFromParent(); }),
                                     TargetedAction::create(other, MoveBy::create(0.5f, {10, 0}))));
    // The call falls due at 0.5 s, within these two frames. It uses the test's own variable by
    // reference, so it has to run before the reset below.
    frames(2, 0.25f);
    expectPos(*other, 10, 0);
    other.reset();  // gone: the second part must do nothing
    frames(4, 0.25f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// An elastic curve goes past 1 and swings back before it settles, so the inner sequence is not
// driven by steadily rising progress. The call in the middle must still happen once, and the
// action must still end.
TEST_F(ActionTest, ElasticOutOverAWholeSequenceEndsInPlace) {
    int calls = 0;
    node->runAction(EaseElasticOut::create(Sequence::create(MoveBy::create(0.5f, {100, 0}),
                                                            CallFunc::create([&] { ++calls; }),
                                                            MoveBy::create(0.5f, {0, 100}))));
    float maxX = 0.f;
    for (int i = 0; i < 20; ++i) {
        director->mainLoop(0.05f);
        maxX = std::max(maxX, node->getPositionX());
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPositionY(), 100.f, 1e-2f);
}

TEST(Easing, EndPointsAreExact) {
    using F = float (*)(float);
    // Lambdas without captures convert to the plain function pointer type, which lets curves with
    // extra parameters sit in one table with the others. A failure prints the index in this table.
    F curves[] = {ease::linear,
                  ease::sineIn,
                  ease::sineOut,
                  ease::sineInOut,
                  ease::exponentialIn,
                  ease::exponentialOut,
                  ease::exponentialInOut,
                  ease::backIn,
                  ease::backOut,
                  ease::backInOut,
                  ease::bounceIn,
                  ease::bounceOut,
                  ease::bounceInOut,
                  [](float t) { return ease::elasticIn(t); },
                  [](float t) { return ease::elasticOut(t); },
                  [](float t) { return ease::elasticInOut(t); },
                  [](float t) { return ease::rateIn(t, 3.f); },
                  [](float t) { return ease::rateOut(t, 3.f); },
                  [](float t) { return ease::rateInOut(t, 3.f); },
                  [](float t) { return ease::cubicBezier(t, 0.25f, 0.1f, 0.25f, 1.f); }};
    for (std::size_t i = 0; i < std::size(curves); ++i) {
        EXPECT_NEAR(curves[i](0.f), 0.f, 1e-6f) << "curve " << i;
        EXPECT_NEAR(curves[i](1.f), 1.f, 1e-6f) << "curve " << i;
    }
}

TEST(Easing, OvershootWhereExpectedAndNowhereElse) {
    float backOutMax = 0.f, backInMin = 0.f, elasticOutMax = 0.f, bounceMin = 1.f, bounceMax = 0.f,
          sineMax = 0.f;
    for (int i = 0; i <= 1000; ++i) {
        float t = i / 1000.f;
        backOutMax = std::max(backOutMax, ease::backOut(t));
        backInMin = std::min(backInMin, ease::backIn(t));
        elasticOutMax = std::max(elasticOutMax, ease::elasticOut(t));
        bounceMin = std::min({bounceMin, ease::bounceOut(t), ease::bounceIn(t)});
        bounceMax = std::max({bounceMax, ease::bounceOut(t), ease::bounceIn(t)});
        sineMax = std::max(sineMax, ease::sineInOut(t));
    }
    EXPECT_NEAR(backOutMax, 1.1f, 0.01f);  // the classic 10 % overshoot
    EXPECT_NEAR(backInMin, -0.1f, 0.01f);
    EXPECT_GT(elasticOutMax, 1.2f);
    EXPECT_GE(bounceMin, 0.f);
    EXPECT_LE(bounceMax, 1.f + 1e-6f);
    EXPECT_LE(sineMax, 1.f);
    EXPECT_NEAR(ease::sineIn(0.5f), 1.f - std::cos(3.14159265f / 4.f), 1e-5f);
    // With rate 2 the curve is a square: 0.5 * 0.5 = 0.25. The in-out form has its two halves meet
    // at 0.5.
    EXPECT_NEAR(ease::rateIn(0.5f, 2.f), 0.25f, 1e-6f);
    EXPECT_NEAR(ease::rateInOut(0.5f, 2.f), 0.5f, 1e-6f);
}

TEST(Easing, CubicBezierMatchesKnownCurves) {
    for (int i = 0; i <= 10; ++i) {
        float t = i / 10.f;
        EXPECT_NEAR(ease::cubicBezier(t, 0.f, 0.f, 1.f, 1.f), t, 1e-4f);
    }
    // CSS "ease" at half time.
    EXPECT_NEAR(ease::cubicBezier(0.5f, 0.25f, 0.1f, 0.25f, 1.f), 0.8024f, 1e-3f);
    // Overshooting handles are allowed in y.
    float maxY = 0.f;
    // The x handles 0.3 and 0.6 stay within 0 to 1, so x still rises steadily and each time has
    // one y; only the y handle of 1.6 lies outside.
    for (int i = 0; i <= 100; ++i) {
        maxY = std::max(maxY, ease::cubicBezier(i / 100.f, 0.3f, 1.6f, 0.6f, 1.f));
    }
    EXPECT_GT(maxY, 1.f);
}

TEST_F(ActionTest, EaseActionsShapeProgress) {
    node->runAction(EaseIn::create(MoveBy::create(1.f, {100, 0}), 2.f));
    // At half time the rate of 2 turns progress 0.5 into 0.25, hence x = 25.
    frames(2, 0.25f);
    expectPos(*node, 25, 0);
    frames(2, 0.25f);
    expectPos(*node, 100, 0);
    auto b = Node::create();
    scene->addChild(b);
    b->runAction(EaseBackOut::create(MoveTo::create(1.f, {100, 0})));
    float maxX = 0.f;
    for (int i = 0; i < 20; ++i) {
        director->mainLoop(0.05f);
        maxX = std::max(maxX, b->getPositionX());
    }
    // Twenty frames may step over the exact peak near 110, so the bound is 105.
    EXPECT_GT(maxX, 105.f);
    expectPos(*b, 100, 0);
}
