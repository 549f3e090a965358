// What is tested: the straight, ballistic and wavy moves and the placing of an effect: speeds
// and their cap, acceleration to a stop, offsets and mirrors of the point, the parabola's
// timing and apex (G = 30, 50 px per metre), its landing on a target, the number of half-waves
// of a wave, and the spreads of a placing.
// Setup: effects on the fixture lane, stepped at 0.1 s (0.05 s for the apex); units stand still.
#include "app/effect/attribute/MoveAttribute.h"
#include "app/effect/attribute/ParabolaAttribute.h"
#include "app/effect/attribute/PlaceAttribute.h"
#include "app/effect/attribute/SinMoveAttribute.h"
#include "app/utils/MathUtils.h"

#include "AttributeFixture.h"

#include <cmath>
#include <set>

namespace attrtest {
namespace {

constexpr float kNear = 1e-3f;

template <class A>
A* first(EffectBase& effect, td::AttributeType type) {
    return dynamic_cast<A*>(effect.GetAttributeByType(type));
}

TEST_F(AttributeTest, MoveStepsAtItsCappedSpeedAndEndsOnItsPoint) {
    struct Case {
        const char* keys;
        engine::Vec2 start;
        int frames;         ///< steps taken
        engine::Vec2 then;  ///< where it stands after them
        bool over;
    };
    const Case cases[] = {
        // 2500 is held at 2000 per second from the first step on.
        {R"("moveType": 0, "speed": 2500, "x": 700, "y": 100)", {0, 100}, 1, {200, 100}, false},
        {R"("moveType": 0, "speed": 2500, "x": 700, "y": 100)", {0, 100}, 4, {700, 100}, true},
        // Without a type the point is an offset from where the move starts.
        {R"("speed": 100, "x": 30, "y": 40)", {50, 50}, 1, {56, 58}, false},
        {R"("speed": 100, "x": 30, "y": 40)", {50, 50}, 5, {80, 90}, true},
        // A move without a point of its own returns to where the effect was made.
        {R"("moveType": 0, "speed": 500)", {300, 200}, 1, {300, 200}, true},
        // Without speed it stands and is never over.
        {R"("moveType": 0, "speed": 0, "x": 700, "y": 100)", {0, 100}, 30, {0, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        useTables(entry(10, std::string(R"([{"type": "Move", "timeNext": -1, )") + c.keys + "}]"));
        engine::Ptr<EffectBase> effect = onMap(10, c.start);
        ticks(c.frames);
        EXPECT_TRUE(effect->getPosition().fuzzyEquals(c.then, kNear))
            << effect->getPositionX() << "," << effect->getPositionY();
        EXPECT_EQ(effect->GetAttributes()[0]->IsOver(), c.over);
        effect->SetRemove();
        tick();
    }
}

TEST_F(AttributeTest, AMoveThatAccelerationBringsToRestStaysThereAndIsNeverOver) {
    useTables(entry(10, R"([{"type": "Move", "moveType": 0, "speed": 1000, "acc": -500,
        "x": 5000, "y": 0, "timeNext": -1}])"));
    engine::Ptr<EffectBase> effect = onMap(10, {0, 0});
    ticks(20);  // 2 s: the speed is 0
    EXPECT_NEAR(effect->getPositionX(), 950, 0.01);  // 0.1 s steps of 950, 900, ... 0 per second
    ticks(20);
    EXPECT_NEAR(effect->getPositionX(), 950, 0.01);
    EXPECT_FALSE(effect->GetAttributes()[0]->IsOver());
}

TEST_F(AttributeTest, MovePointsTakeTheirRandomOffsetAndTheirMirror) {
    useTables(entry(10, R"([{"type": "Move", "moveType": 0, "speed": 100, "x": 400, "y": 100,
        "random": true, "timeNext": -1}])"));
    std::set<std::pair<int, int>> offsets;
    for (int i = 0; i < 30; ++i) {
        engine::Ptr<EffectBase> effect = onMap(10, {300, 100});
        tick();
        engine::Vec2 target = first<MoveAttribute>(*effect, td::AttributeType::Move)->GetTargetPos();
        engine::Vec2 offset = target - engine::Vec2(400, 100);
        EXPECT_GE(offset.x, -14);
        EXPECT_LE(offset.x, 15);
        EXPECT_GE(offset.y, -14);
        EXPECT_LE(offset.y, 15);
        EXPECT_EQ(offset.x, std::round(offset.x));
        offsets.insert({int(offset.x), int(offset.y)});
        effect->SetRemove();
    }
    EXPECT_GT(offsets.size(), 5u);

    // Content drawn facing left flies the other way: the point mirrored about the start.
    useTables(entry(11, R"([{"type": "Move", "speed": 100, "x": 100, "y": 20, "adjustDir": true,
        "rotate": true, "timeNext": -1}])"));
    engine::Ptr<EffectBase> mirrored = effects()->CreateEffect(11, nullptr, nullptr, {300, 100});
    mirrored->GetContentNode()->setScaleX(-1);
    mirrored->AddToMap(battle()->GetGameMap());
    EXPECT_EQ(first<MoveAttribute>(*mirrored, td::AttributeType::Move)->GetTargetPos(),
              engine::Vec2(200, 120));
    EXPECT_NEAR(mirrored->getRotation(), GetAzimuth({300, 100}, {200, 120}), 1e-4);
}

TEST_F(AttributeTest, AParabolaLandsOnTimeAtTheHeightGravityGives) {
    useTables(entry(10, R"([{"type": "Parabola", "fixedType": 0, "value": 0.7, "x": 500, "y": 100,
        "rotate": true, "timeNext": -1}])"));
    engine::Ptr<EffectBase> effect = onMap(10, {300, 100});
    auto* arc = first<ParabolaAttribute>(*effect, td::AttributeType::Parabola);
    // Level: vy0 = g T / 2, so the apex g T² / 8 = 1.8375 m = 91.875 px comes at T / 2.
    ticks(7, 0.05f);
    EXPECT_NEAR(effect->getPositionY(), 100 + 91.875, 1e-3);
    EXPECT_NEAR(effect->getPositionX(), 400, 1e-3);
    EXPECT_NEAR(effect->getRotation(), 0, 1e-3);  // level at the top
    ticks(6, 0.05f);
    EXPECT_FALSE(arc->IsOver());
    tick(0.05f);
    EXPECT_TRUE(arc->IsOver());
    EXPECT_EQ(effect->getPosition(), engine::Vec2(500, 100));

    // Whatever the height difference, the flight takes its time.
    struct Case {
        const char* keys;
        engine::Vec2 start;
        int frames;  ///< 0.1 s steps until it lands
        engine::Vec2 end;
    };
    const Case cases[] = {
        {R"("fixedType": 0, "value": 0.5, "x": 100, "y": 400)", {0, 0}, 5, {100, 400}},
        {R"("fixedType": 1, "value": 200, "x": 300, "y": 400)", {0, 0}, 25, {300, 400}},
        // No time, or no way to go: it lands on its first step, with nothing divided by 0.
        {R"("fixedType": 0, "value": 0, "x": 100, "y": 40)", {0, 0}, 1, {100, 40}},
        {R"("fixedType": 1, "value": 300, "x": 20, "y": 30)", {20, 30}, 1, {20, 30}},
        // Relative: an offset from where it starts; without a type the point is a map point.
        {R"("moveType": 1, "fixedType": 0, "value": 0.3, "x": 60, "y": 0)", {40, 40}, 3, {100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        useTables(entry(11, std::string(R"([{"type": "Parabola", "timeNext": -1, )") + c.keys + "}]"));
        engine::Ptr<EffectBase> shell = onMap(11, c.start);
        ticks(c.frames - 1);
        EXPECT_FALSE(shell->GetAttributes()[0]->IsOver());
        tick();
        EXPECT_TRUE(shell->GetAttributes()[0]->IsOver());
        EXPECT_TRUE(shell->getPosition().fuzzyEquals(c.end, kNear));
        EXPECT_FALSE(std::isnan(shell->getRotation()));
        shell->SetRemove();
    }
}

TEST_F(AttributeTest, AParabolaWithoutAPointLandsOnItsTarget) {
    useTables(entry(10, R"([{"type": "Parabola", "fixedType": 0, "value": 0.5, "randX": 50,
        "timeNext": -1}])"));
    std::shared_ptr<Actor> walker = unit(battletest::tileCentre(10, 3), true);
    std::shared_ptr<Actor> flyer = unit(battletest::tileCentre(14, 3), true);
    flyer->SetCareerType(td::CareerType::Fly);
    struct Case {
        Actor* target;
        engine::Vec2 aim;  ///< feet for a walker, the hit point for a flyer
    };
    for (const Case& c : {Case{walker.get(), walker->getPosition()},
                          Case{flyer.get(), flyer->GetBeHitPos()}}) {
        engine::Ptr<EffectBase> shell = onMap(10, {100, 100}, nullptr, c.target);
        engine::Vec2 end = first<ParabolaAttribute>(*shell, td::AttributeType::Parabola)->GetEndPos();
        EXPECT_EQ(end.y, c.aim.y);
        EXPECT_GE(end.x - c.aim.x, -24);  // the spread of 50: 1..50 minus 25
        EXPECT_LE(end.x - c.aim.x, 25);
        shell->SetRemove();
    }
}

TEST_F(AttributeTest, ASineMoveRunsAWholeNumberOfHalfWavesToItsPoint) {
    struct Case {
        float length;
        int halfWaves;
    };
    for (const Case& c : {Case{240, 5}, Case{20, 0}, Case{100, 2}}) {
        SCOPED_TRACE(c.length);
        useTables(entry(10, R"([{"type": "SinMove", "speed": 100, "x": )" +
                                std::to_string(100 + c.length) + R"(, "y": 100, "timeNext": -1}])"));
        engine::Ptr<EffectBase> effect = onMap(10, {100, 100});
        auto* wave = first<SinMoveAttribute>(*effect, td::AttributeType::SinMove);
        EXPECT_EQ(wave->GetHalfWaves(), c.halfWaves);
        float widest = 0;
        int frames = 0;
        while (!wave->IsOver() && frames++ < 100) {
            tick();
            widest = std::max(widest, std::fabs(effect->getPositionY() - 100));
        }
        EXPECT_TRUE(effect->getPosition().fuzzyEquals({100 + c.length, 100}, 1e-3f));
        if (c.halfWaves == 0) {
            EXPECT_EQ(widest, 0);
        } else {
            EXPECT_GT(widest, 3);
            EXPECT_LE(widest, 5 + 1e-4);
        }
        effect->SetRemove();
    }
    // Travelling right, the first half-wave lies to the left of the line: upwards.
    useTables(entry(11, R"([{"type": "SinMove", "speed": 100, "x": 340, "y": 100, "timeNext": -1}])"));
    engine::Ptr<EffectBase> effect = onMap(11, {100, 100});
    tick(0.2f);
    EXPECT_GT(effect->getPositionY(), 100);
}

TEST_F(AttributeTest, APlacingPutsTheEffectAtOnceWithItsSpread) {
    std::shared_ptr<Actor> target = unit(battletest::tileCentre(6, 3), true);
    struct Case {
        const char* keys;
        engine::Vec2 low, high;  ///< the box where the effect must stand
    };
    const Case cases[] = {
        {R"("placeType": 0, "x": 0, "y": 1000)", {50, 1050}, {50, 1050}},
        {R"("x": 400, "y": 300)", {400, 300}, {400, 300}},
        {R"("placeType": 1, "x": 800, "y": -300, "range": [1000, 0])", {301, -300}, {1300, -300}},
        {R"("placeType": 1, "x": 800, "y": 300, "range": [1, 1])", {800, 300}, {800, 300}},
        {R"("placeType": 2, "range": [400, 400])", target->GetBeHitPos(), target->GetBeHitPos()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        useTables(entry(10, std::string(R"([{"type": "Place", "timeNext": 0, )") + c.keys + "}]"));
        for (int i = 0; i < 10; ++i) {
            engine::Ptr<EffectBase> effect = onMap(10, {50, 50}, nullptr, target.get());
            EXPECT_TRUE(effect->GetAttributes()[0]->IsOver());
            const engine::Vec2 p = effect->getPosition();
            EXPECT_TRUE(p.x >= c.low.x && p.x <= c.high.x && p.y >= c.low.y && p.y <= c.high.y)
                << p.x << "," << p.y;
            effect->SetRemove();
        }
    }
}

}  // namespace
}  // namespace attrtest
