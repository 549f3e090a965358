// What is tested: map props walking their laps with run, turn and idle animations, handing over
// to their next stage, ending by force; standing props turning and shuffling a step.
// Setup: skeletal props on the fixture lane with the fixture walker's skeleton (it has "run",
// "BMrun", "ZMrun" and "stand"), stepped at 0.1 s.
#include "app/effect/attribute/TurnAutoAttribute.h"
#include "app/effect/attribute/WalkAttribute.h"
#include "native/SkeletonUnit.h"

#include "AttributeFixture.h"

#include <set>

namespace attrtest {
namespace {

class WalkerTest : public AttributeTest {
protected:
    /// A prop of the fixture walker's figure with these attributes.
    void useProp(int id, const std::string& attrs, const std::string& more = "") {
        useTables(R"([{"id": )" + std::to_string(id) +
                  R"(, "type": "Skeleton", "file": "fixture/walker", "scale": 1, "attrs": )" +
                  attrs + (more.empty() ? "" : ", " + more) + "}]");
    }
    static native::SkeletonUnit* skeleton(EffectBase& effect) {
        return static_cast<native::SkeletonUnit*>(effect.GetContentNode());
    }
    static WalkAttribute* walk(EffectBase& effect, std::size_t index = 0) {
        return static_cast<WalkAttribute*>(effect.GetAttributes()[index].get());
    }
};

TEST_F(WalkerTest, AWalkRunsItsLapsFromPointToPoint) {
    struct Case {
        const char* laps;
        std::vector<engine::Vec2> arrivals;
    };
    const Case cases[] = {
        {R"("repeatCnt": 1)", {{200, 100}, {200, 200}}},
        {R"("repeatCnt": 2)", {{200, 100}, {200, 200}, {200, 100}, {200, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.laps);
        useProp(10, std::string(R"([{"type": "Walk", "posList": [[200, 100], [200, 200]],
            "speed": 100, "timeNext": -1, )") + c.laps + "}]");
        engine::Ptr<EffectBase> prop = onMap(10, {100, 100});
        std::vector<engine::Vec2> arrivals;
        for (int frame = 0; frame < 100 && !walk(*prop)->IsOver(); ++frame) {
            tick();
            const engine::Vec2 p = prop->getPosition();
            if ((p == engine::Vec2(200, 100) || p == engine::Vec2(200, 200)) &&
                (arrivals.empty() || arrivals.back() != p)) {
                arrivals.push_back(p);
            }
        }
        EXPECT_TRUE(walk(*prop)->IsOver());
        EXPECT_EQ(arrivals, c.arrivals);
        EXPECT_EQ(skeleton(*prop)->getCurrentAnimation(), "run");
        prop->SetRemove();
        tick();
    }
    // A drawn lap count replaces the written one.
    std::set<int> laps;
    useProp(11, R"([{"type": "Walk", "posList": [[0, 0]], "randomCnt": [1, 4], "repeatCnt": 9,
        "timeNext": -1}])");
    for (int i = 0; i < 40; ++i) {
        engine::Ptr<EffectBase> prop = onMap(11, {0, 0});
        laps.insert(walk(*prop)->GetLapCount());
        prop->SetRemove();
    }
    EXPECT_EQ(laps, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(WalkerTest, AWalkerFacesAndRunsTheWayItGoes) {
    struct Case {
        engine::Vec2 to;
        const char* animation;
        float facing;
    };
    const Case cases[] = {
        {{300, 300}, "BMrun", -1},  // straight up: the upward run, facing left
        {{300, 100}, "ZMrun", -1},  // straight down
        {{400, 300}, "run", 1},     // 45 degrees: the plain run
        {{200, 200}, "run", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        useProp(10, R"([{"type": "Walk", "hasTurnAnim": true, "posList": [[)" +
                        std::to_string(c.to.x) + ", " + std::to_string(c.to.y) +
                        R"(]], "timeNext": -1}])");
        engine::Ptr<EffectBase> prop = onMap(10, {300, 200});
        tick();
        EXPECT_EQ(skeleton(*prop)->getCurrentAnimation(), c.animation);
        EXPECT_EQ(prop->GetContentNode()->getScaleX(), c.facing);
        prop->SetRemove();
        tick();
    }
}

TEST_F(WalkerTest, AWalkerIdlesNowAndThenOnAWeightedAnimation) {
    useProp(10, R"([{"type": "Walk", "posList": [[0, 100], [700, 100]], "repeatCnt": -1,
        "speed": 10, "freeAnim": [["stand", 100]], "timeNext": 0}])");
    engine::Ptr<EffectBase> prop = onMap(10, {0, 100});
    WalkAttribute* attribute = walk(*prop);
    int frame = 0;
    while (!attribute->IsIdle() && frame < 100) {
        tick();
        ++frame;
    }
    EXPECT_GE(frame, 40);  // after 4 to 8 s of walking
    EXPECT_LE(frame, 80);
    EXPECT_EQ(skeleton(*prop)->getCurrentAnimation(), "stand");
    const float x = prop->getPositionX();
    int idle = 0;
    while (attribute->IsIdle() && idle < 100) {
        tick();
        ++idle;
    }
    EXPECT_GE(idle, 29);  // 3 to 5 s standing
    EXPECT_LE(idle, 51);
    EXPECT_GT(prop->getPositionX(), x);  // walking again, with its run
    EXPECT_EQ(skeleton(*prop)->getCurrentAnimation(), "run");
}

TEST_F(WalkerTest, AnEndedWalkTakesItsPropAwayAndBringsTheNextStage) {
    // The bottle's way: the walk itself takes the prop away, one step after it ended.
    useTables(R"([{"id": 10, "type": "Skeleton", "file": "fixture/walker", "scale": 1,
        "attrs": [{"type": "Walk", "posList": [[120, 100]], "speed": 100,
        "overRemove": true, "overNewEffectId": 20, "timeNext": -1}]},
        {"id": 20, "type": "Skeleton", "file": "fixture/walker", "scale": 1,
        "attrs": [{"type": "Place", "placeType": 1, "x": 500, "y": 150, "timeNext": 0}]}])");
    engine::Ptr<EffectBase> prop = onMap(10, {100, 100});
    ticks(2);  // arrived: the walk is over
    EXPECT_TRUE(walk(*prop)->IsOver());
    EXPECT_FALSE(prop->IsRemove());
    tick();
    EXPECT_TRUE(prop->IsRemove());
    EXPECT_EQ(endedEffects(), std::vector<int>{10});
    EffectBase* next = effects()->GetEffectById(20);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->getPosition(), engine::Vec2(500, 150));
}

TEST_F(WalkerTest, AnEndlessWalkStaysUntilItIsForcedOver) {
    useTables(R"([{"id": 10, "type": "Skeleton", "file": "fixture/walker", "scale": 1,
        "overRemove": false, "attrs": [{"type": "Walk", "posList": [[100, 100], [400, 100]],
        "repeatCnt": -1, "overRemove": true, "timeNext": -1}]}])");
    engine::Ptr<EffectBase> prop = onMap(10, {100, 100});
    EXPECT_TRUE(walk(*prop)->IsOver());  // an endless walk lets the chain go on at once
    ticks(30);
    EXPECT_FALSE(prop->IsRemove());  // ... but walks on: nothing takes it away
    walk(*prop)->ForceSetOver();
    const engine::Vec2 at = prop->getPosition();
    tick();
    EXPECT_TRUE(prop->IsRemove());
    EXPECT_EQ(prop->getPosition(), at);
}

TEST_F(WalkerTest, AWalkForcedOverWhileIdlingStopsOnItsIdleAnimation) {
    useProp(10, R"([{"type": "Walk", "posList": [[0, 100], [700, 100]], "repeatCnt": -1,
        "speed": 10, "freeAnim": [["stand", 100]], "timeNext": 0}])");
    engine::Ptr<EffectBase> prop = onMap(10, {0, 100});
    for (int frame = 0; frame < 100 && !walk(*prop)->IsIdle(); ++frame) {
        tick();
    }
    walk(*prop)->ForceSetOver();
    ticks(80);
    EXPECT_EQ(skeleton(*prop)->getCurrentAnimation(), "stand");
}

TEST_F(WalkerTest, AStandingPropTurnsAtItsIntervalAndShufflesOneStep) {
    useProp(10, R"([{"type": "TurnAuto", "moveAnim": "run", "timeNext": 0}])");
    std::set<float> firstFacings;
    for (int i = 0; i < 12; ++i) {
        engine::Ptr<EffectBase> prop = onMap(10, {300, 100});
        firstFacings.insert(prop->GetContentNode()->getScaleX());
        prop->SetRemove();
    }
    EXPECT_EQ(firstFacings, (std::set<float>{-1, 1}));  // either way to start with

    engine::Ptr<EffectBase> prop = onMap(10, {300, 100});
    auto* turner = static_cast<TurnAutoAttribute*>(prop->GetAttributes()[0].get());
    EXPECT_FALSE(turner->IsOver());
    tick();
    EXPECT_TRUE(turner->IsOver());  // released at its start: over at its first step
    const int interval = turner->GetInterval();
    EXPECT_GE(interval, 5);
    EXPECT_LE(interval, 10);
    engine::Node* content = prop->GetContentNode();
    const float facing = content->getScaleX();
    ticks(interval * 10 - 2);
    EXPECT_EQ(content->getScaleX(), facing);
    ticks(2);
    EXPECT_EQ(content->getScaleX(), -facing);
    ticks(interval * 10);
    EXPECT_EQ(content->getScaleX(), facing);

    // Each start of the step animation after a turn moves it 10 the way it faces, once.
    skeleton(*prop)->PlayAni("run", false);
    ticks(2);
    EXPECT_FLOAT_EQ(content->getPositionX(), 10 * facing);
    skeleton(*prop)->PlayAni("run", false);
    ticks(2);
    EXPECT_FLOAT_EQ(content->getPositionX(), 10 * facing);
}

}  // namespace
}  // namespace attrtest
