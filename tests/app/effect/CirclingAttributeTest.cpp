// What is tested: orbits by an arc, to an angle and for ever; a moving effect swinging round to
// its target within its tolerance; turning about itself; timed scaling and fading; showing and
// hiding.
// Setup: effects on the fixture lane, stepped at 0.1 s.
#include "app/effect/attribute/RevolveAttribute.h"
#include "app/effect/attribute/TurnAttribute.h"

#include "AttributeFixture.h"

#include <algorithm>
#include <cmath>

namespace attrtest {
namespace {

using battletest::tileCentre;

TEST_F(AttributeTest, RotationsTurnByTowardOrForever) {
    struct Case {
        const char* keys;
        float start;
        int frames;      ///< 0.1 s steps taken
        float rotation;  ///< after them
        bool over;
    };
    const Case cases[] = {
        {R"("rotateType": 1, "angle": -30, "speed": 5000000)", 0, 1, -30, true},
        {R"("angle": 90, "speed": 45)", 30, 19, 30 + 85.5f, false},
        {R"("angle": 90, "speed": 45)", 30, 20, 120, true},
        {R"("rotateType": 1, "angle": 90, "speed": 45)", 30, 13, 30 + 58.5f, false},
        {R"("rotateType": 1, "angle": 90, "speed": 45)", 30, 14, 90, true},
        {R"("angle": -90, "speed": 90)", 0, 5, -45, false},
        // An end without a speed is never reached; an end of 0 is reached at the first step.
        {R"("rotateType": 1, "angle": 45)", 10, 30, 10, false},
        {R"("rotateType": 1, "angle": 10)", 10, 1, 10, true},
        // For ever: over at its start, turning on.
        {R"("rotateType": 3, "angle": -1, "speed": 100)", 0, 3, -30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        useTables(entry(10, std::string(R"([{"type": "Rotate", "timeNext": -1, )") + c.keys + "}]"));
        engine::Ptr<EffectBase> effect = effects()->CreateEffect(10, nullptr, nullptr, {100, 100});
        effect->setRotation(c.start);
        effect->AddToMap(battle()->GetGameMap());
        ticks(c.frames);
        EXPECT_NEAR(effect->getRotation(), c.rotation, 1e-3);
        EXPECT_EQ(effect->GetAttributes()[0]->IsOver(), c.over);
        effect->SetRemove();
        tick();
    }
    // A random turn: a whole angle 1..360, once.
    useTables(entry(10, R"([{"type": "Rotate", "rotateType": 2, "speed": 100, "timeNext": -1}])"));
    engine::Ptr<EffectBase> effect = onMap(10, {100, 100});
    const float drawn = effect->getRotation();
    EXPECT_EQ(drawn, std::round(drawn));
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 360);
    ticks(3);
    EXPECT_EQ(effect->getRotation(), drawn);
}

TEST_F(AttributeTest, AnOrbitRunsItsArcAroundItsCentre) {
    struct Case {
        const char* keys;
        int frames;
        engine::Vec2 at;  ///< where the effect stands then
        bool over;
    };
    // The effect starts 100 right of the centre (300, 100): polar angle 0.
    const Case cases[] = {
        {R"("angle": 180, "speed": 90)", 10, {300, 200}, false},   // a quarter, counterclockwise
        {R"("angle": 180, "speed": 90)", 20, {200, 100}, true},    // the far side at 2 s
        {R"("angle": -180, "speed": 90)", 10, {300, 0}, false},    // clockwise: down first
        {R"("revolveType": 1, "angle": 90, "speed": 90)", 10, {300, 200}, true},
        // For ever: over at its start, orbiting on.
        {R"("revolveType": 2, "angle": 1, "speed": 90)", 30, {300, 0}, true},
        // No speed: the effect stays where it starts and the arc never ends.
        {R"("angle": 90)", 30, {400, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        useTables(entry(10, std::string(R"([{"type": "Revolve", "x": 300, "y": 100,
            "timeNext": -1, )") + c.keys + "}]"));
        engine::Ptr<EffectBase> effect = onMap(10, {400, 100});
        ticks(c.frames);
        EXPECT_TRUE(effect->getPosition().fuzzyEquals(c.at, 1e-2f))
            << effect->getPositionX() << "," << effect->getPositionY();
        EXPECT_EQ(effect->GetAttributes()[0]->IsOver(), c.over);
        effect->SetRemove();
        tick();
    }
    // An absolute orbit from 350 to 10 degrees goes the long way round: 340 clockwise.
    useTables(entry(10, R"([{"type": "Revolve", "revolveType": 1, "angle": 10, "speed": 340,
        "x": 0, "y": 0, "timeNext": -1}])"));
    const double a = 350 * M_PI / 180;
    engine::Ptr<EffectBase> effect = onMap(10, {float(100 * std::cos(a)), float(100 * std::sin(a))});
    tick(0.5f);
    EXPECT_LT(effect->getPositionX(), -90);  // half way: 180 degrees from the start
    tick(0.5f);
    EXPECT_TRUE(effect->GetAttributes()[0]->IsOver());
}

TEST_F(AttributeTest, ATurnSwingsRoundToItsTarget) {
    // First a move right over two steps (the heading), then the turn with the target straight
    // above.
    std::shared_ptr<Actor> target = unit({300, 300}, true);
    const engine::Vec2 aim = target->GetBeHitPos();
    useTables(entry(10, R"([{"type": "Move", "speed": 100, "x": 20, "y": 0, "timeNext": -1},
        {"type": "Turn", "speed": 180, "radius": 40, "rotate": true, "timeNext": -1}])"));
    engine::Ptr<EffectBase> effect = onMap(10, {280, 100}, nullptr, target.get());
    ticks(2);
    auto* turn = static_cast<TurnAttribute*>(effect->GetAttributes()[1].get());
    ASSERT_TRUE(turn->IsActive());
    EXPECT_DOUBLE_EQ(turn->GetTolerance(), 7);
    EXPECT_EQ(turn->GetDirection(), -1);                     // clockwise: away from the target
    EXPECT_EQ(turn->GetCentre(), engine::Vec2(300, 60));     // on the right of the heading
    tick();
    EXPECT_LT(effect->getPositionY(), 100);  // down first
    int frames = 0;
    while (!turn->IsOver() && frames++ < 40) {
        tick();
    }
    ASSERT_TRUE(turn->IsOver());
    const engine::Vec2 heading = effect->GetDirection();
    const engine::Vec2 toAim = (aim - effect->getPosition()).normalized();
    // It ended on the heading of the step before: within the tolerance and one step (18 degrees).
    EXPECT_LT(std::acos(std::clamp(heading.dot(toAim), -1.f, 1.f)) * 180 / M_PI, 7 + 18);

    // A target already inside the circle ends the turn without a move (not moved yet: heading
    // up, circling clockwise round a centre on its right).
    std::shared_ptr<Actor> right = unit({500, 150}, true);
    useTables(entry(11, R"([{"type": "Turn", "speed": 180, "radius": 400, "timeNext": -1}])"));
    engine::Ptr<EffectBase> close = onMap(11, {300, 200}, nullptr, right.get());
    EXPECT_EQ(static_cast<TurnAttribute*>(close->GetAttributes()[0].get())->GetCentre(),
              engine::Vec2(700, 200));
    tick();
    EXPECT_TRUE(close->GetAttributes()[0]->IsOver());
    EXPECT_EQ(close->getPosition(), engine::Vec2(300, 200));
}

TEST_F(AttributeTest, ScalesFadesAndVisibilityChangeTheLook) {
    struct Case {
        const char* attrs;
        int frames;
        float sx, sy;
        bool over;
    };
    const Case cases[] = {
        {R"({"type": "Scale", "time": 1, "x": 2})", 5, 1.5f, 1.5f, false},
        {R"({"type": "Scale", "time": 1, "x": 2})", 10, 2, 2, true},
        {R"({"type": "Scale", "scaleType": 0, "time": 0.5, "x": 0.5, "y": 3})", 5, 0.5f, 3, true},
        {R"({"type": "Scale", "time": 0, "x": 4, "y": 2})", 1, 4, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        useTables("[" + std::string(R"({"id": 10, "type": "Skeleton", "file": "effect/EFT_shifa_01",
            "scale": 1, "attrs": [)") + std::string(c.attrs).insert(1, R"("timeNext": -1, )") +
                  "]}]");
        engine::Ptr<EffectBase> effect = onMap(10, {100, 100});
        ticks(c.frames);
        EXPECT_NEAR(effect->getScaleX(), c.sx, 1e-4);
        EXPECT_NEAR(effect->getScaleY(), c.sy, 1e-4);
        EXPECT_EQ(effect->GetAttributes()[0]->IsOver(), c.over);
        effect->SetRemove();
        tick();
    }

    // A fade runs on the content and is over when it is done; without content, at once.
    useTables(entry(10, R"([{"type": "Fade", "time": 0.5, "fromOpacity": 255, "toOpacity": 0,
        "timeNext": -1}])"));
    engine::Ptr<EffectBase> fading = onMap(10, {100, 100});
    EXPECT_EQ(fading->GetContentNode()->getOpacity(), 255);
    ticks(3);
    EXPECT_NEAR(fading->GetContentNode()->getOpacity(), 102, 3);
    EXPECT_FALSE(fading->GetAttributes()[0]->IsOver());
    ticks(3);
    EXPECT_EQ(fading->GetContentNode()->getOpacity(), 0);
    EXPECT_TRUE(fading->GetAttributes()[0]->IsOver());
    useTables(R"([{"id": 11, "type": "Skeleton", "file": "effect/no_such_file", "scale": 1,
        "attrs": [{"type": "Fade", "time": 0.5, "fromOpacity": 0, "toOpacity": 255, "timeNext": 0}]}])");
    EXPECT_TRUE(onMap(11, {100, 100})->GetAttributes()[0]->IsOver());

    // Hiding releases the next at once, whatever its time.
    useTables(entry(12, R"([{"type": "Visible", "visible": false, "timeNext": 3},
        {"type": "Delay", "timeNext": -1}])"));
    engine::Ptr<EffectBase> hidden = onMap(12, {100, 100});
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(hidden->GetAttributes()[1]->IsActive());
}

}  // namespace
}  // namespace attrtest
