// What is tested: homing flights and their new targets, path-following walkers and their plans,
// following an actor's bone, and beams stretched between two actors.
// Setup: effects and standing soldiers on the fixture lane (the wall lane for a path that does
// not exist), stepped at 0.1 s.
#include "app/effect/attribute/PathTrackAttribute.h"
#include "app/effect/attribute/TrackAttribute.h"

#include "AttributeFixture.h"
#include "native/CGameTileMap.h"

#include <cmath>

namespace attrtest {
namespace {

using battletest::tileCentre;

class TrackingTest : public AttributeTest {
protected:
    // Steps the fixture until the effect's first attribute is over and returns the steps run. The
    // counter also grows on the check that fails, so a flight over after 3 steps gives 3, while
    // one still going at a limit of 100 gives 101.
    int flyUntilOver(EffectBase& effect, int limit = 100) {
        int n = 0;
        while (!effect.GetAttributes()[0]->IsOver() && n++ < limit) {
            tick();
        }
        return n;
    }
    /// The snapshot of a unit of `side`, as an effect made by it keeps it.
    static td::ActorParams sideOf(td::GroupType side) {
        // Only the side is filled in; the other parameters keep their defaults.
        td::ActorParams params;
        params.group = side;
        return params;
    }
};

TEST_F(TrackingTest, AHomingShotFliesToItsTargetOrToTheNearestLivingFoe) {
    useTables(entry(10, R"([{"type": "Track", "speed": 300, "timeNext": -1}])"));
    std::shared_ptr<Actor> target = unit(tileCentre(12, 3), true);
    std::shared_ptr<Actor> other = unit(tileCentre(18, 3), true);
    // The decoy for the refind case: from anywhere between tiles 8 and 12 the unit at tile 18 is
    // nearer than this one at tile 22, so a shot that lands here did not choose by distance.
    std::shared_ptr<Actor> farther = unit(tileCentre(22, 3), true);
    struct Case {
        bool refind;
        bool targetDies;
        engine::Vec2 lands;
    };
    // The hit points are read once, up front, which holds because no unit moves in this test.
    const Case cases[] = {
        {false, false, target->GetBeHitPos()},
        // Dead in flight: the last hit point, without refind.
        {false, true, target->GetBeHitPos()},
        // With refind the nearest living foe of the owner's side takes its place.
        {true, true, other->GetBeHitPos()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refind);
        // Revives the target that the case before may have killed.
        target->SetCurHp(100);
        useTables(entry(10, std::string(R"([{"type": "Track", "speed": 300, "timeNext": -1,
            "refind": )") + (c.refind ? "true" : "false") + "}]"));
        engine::Ptr<EffectBase> shot = onMap(10, tileCentre(8, 3), nullptr, target.get());
        // The shot is made without an owner actor, so this snapshot is what tells it whose foes to
        // look for.
        shot->SetSelfActorParams(sideOf(td::GroupType::Self));
        // One step, 30 of the way at speed 300, puts the shot in flight before its target dies.
        tick();
        if (c.targetDies) {
            target->SetCurHp(0);
        }
        flyUntilOver(*shot);
        // Checked on its own because the helper also returns when its limit runs out.
        EXPECT_TRUE(shot->GetAttributes()[0]->IsOver());
        // Over within one step (300 * 0.1 s) of the point on both axes.
        EXPECT_LE(std::fabs(shot->getPositionX() - c.lands.x), 30);
        EXPECT_LE(std::fabs(shot->getPositionY() - c.lands.y), 30);
        shot->SetRemove();
        tick();
    }
    (void)farther;
}

// With neither owner nor target, the shot is over at its first step and stays exactly where it was
// put.
TEST_F(TrackingTest, AShotWithoutTargetEndsWhereItWasAimed) {
    useTables(entry(10, R"([{"type": "Track", "speed": 300, "timeNext": -1}])"));
    engine::Ptr<EffectBase> shot = onMap(10, {200, 100});
    tick();
    EXPECT_TRUE(shot->GetAttributes()[0]->IsOver());
    EXPECT_EQ(shot->getPosition(), engine::Vec2(200, 100));
}

TEST_F(TrackingTest, APathWalkerFollowsTheFoundPathAndSortsWithTheUnits) {
    useTables(entry(10, R"([{"type": "PathTrack", "speed": 200, "refind": true, "timeNext": -1}])"));
    std::shared_ptr<Actor> target = unit(tileCentre(16, 5), true);
    engine::Ptr<EffectBase> walker = onMap(10, tileCentre(4, 2), nullptr, target.get());
    // The lookup goes by the Track type although the table says "PathTrack"; the cast then proves
    // that the path-following class was built.
    auto* track = dynamic_cast<PathTrackAttribute*>(walker->GetAttributeByType(td::AttributeType::Track));
    ASSERT_TRUE(track);
    EXPECT_FALSE(track->GetWaypoints().empty());
    // The plan exists before any step has run, and its last waypoint is the target's hit point
    // itself.
    EXPECT_EQ(track->GetWaypoints().back(), target->GetBeHitPos());
    tick();
    native::CGameTileMap* map = battle()->GetGameMap();
    // The depth order must match the walker's height after it has moved, so the step comes first.
    EXPECT_EQ(walker->getLocalZOrder(), map->DepthZOrder(walker->getPositionY()));
    flyUntilOver(*walker);
    // Exact equality, unlike the homing shot's tolerance: the walker ends on its last waypoint.
    EXPECT_EQ(walker->getPosition(), target->GetBeHitPos());
}

TEST_F(TrackingTest, APathWalkerPlansAgainOnlyWhenItsTargetDies) {
    std::shared_ptr<Actor> target = unit(tileCentre(16, 3), true);
    std::shared_ptr<Actor> next = unit(tileCentre(10, 5), true);
    struct Case {
        bool refind;
        bool over;  ///< right after the target died
    };
    // Without refind the target's death ends the walk; with it the walk goes on towards the other
    // unit.
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.refind);
        target->SetCurHp(100);
        // The case before left the target at tile 18, so it goes back before the new walker plans.
        target->setPosition(tileCentre(16, 3));
        // At speed 50 a step covers 5, so the three steps below take the walker at most 15 along
        // and it is still under way when the target dies.
        useTables(entry(10, std::string(R"([{"type": "PathTrack", "speed": 50, "timeNext": -1,
            "refind": )") + (c.refind ? "true" : "false") + "}]"));
        engine::Ptr<EffectBase> walker = onMap(10, tileCentre(4, 3), nullptr, target.get());
        walker->SetSelfActorParams(sideOf(td::GroupType::Self));
        auto* track = static_cast<PathTrackAttribute*>(walker->GetAttributes()[0].get());
        tick();
        target->setPosition(tileCentre(18, 3));  // a living target that moves is not followed
        tick();
        EXPECT_NE(track->GetWaypoints().back(), target->GetBeHitPos());
        target->SetCurHp(0);
        tick();
        EXPECT_EQ(track->IsOver(), c.over);
        if (c.refind) {
            EXPECT_EQ(track->GetWaypoints().back(), next->GetBeHitPos());
            // Besides the path, the effect's own target actor is replaced.
            EXPECT_EQ(walker->GetTargetActor(), next.get());
        }
        walker->SetRemove();
        tick();
    }
}

TEST_F(TrackingTest, WithNobodyAliveAPathWalkerLooksAgainOncePerSecond) {
    useTables(entry(10, R"([{"type": "PathTrack", "speed": 20, "refind": true, "timeNext": -1}])"));
    std::shared_ptr<Actor> target = unit(tileCentre(16, 3), true);
    engine::Ptr<EffectBase> walker = onMap(10, tileCentre(4, 3), nullptr, target.get());
    walker->SetSelfActorParams(sideOf(td::GroupType::Self));
    auto* track = static_cast<PathTrackAttribute*>(walker->GetAttributes()[0].get());
    target->SetCurHp(0);
    tick();  // planned towards the body
    const engine::Vec2 first = target->GetBeHitPos();
    EXPECT_EQ(track->GetWaypoints().back(), first);
    // The body is moved so that a new plan shows: planned again to the same place, the last
    // waypoint would look unchanged.
    target->setPosition(tileCentre(14, 5));
    // The plan was made in the first step; nine more make 0.9 s, and the tenth completes the
    // second after which it looks again. With no living foe it still plans towards the dead
    // target.
    ticks(9);
    EXPECT_EQ(track->GetWaypoints().back(), first);
    tick();
    EXPECT_EQ(track->GetWaypoints().back(), target->GetBeHitPos());
}

TEST_F(TrackingTest, APathWalkerWithoutAPathEndsWithoutMoving) {
    // The map is changed before any unit or effect is put on it.
    setMap(kWallMission);
    useTables(entry(10, R"([{"type": "PathTrack", "speed": 200, "timeNext": -1}])"));
    std::shared_ptr<Actor> target = unit(tileCentre(18, 3), true);
    engine::Ptr<EffectBase> walker = onMap(10, tileCentre(4, 3), nullptr, target.get());
    // Over as soon as it is placed, before any step has run.
    EXPECT_TRUE(walker->GetAttributes()[0]->IsOver());
    tick();
    EXPECT_EQ(walker->getPosition(), tileCentre(4, 3));
}

TEST_F(TrackingTest, AFollowerStaysOnItsActorsBone) {
    std::shared_ptr<Actor> owner = unit(tileCentre(6, 3));
    std::shared_ptr<Actor> target = unit(tileCentre(12, 3), true);
    struct Case {
        const char* keys;
        Actor* followed;
        engine::Vec2 offset;    ///< from the followed actor's bone point
        bool overAtStart;       ///< releases at once
        int stopsAfterFrames;   ///< 0: follows for ever
    };
    // A time of -1 follows without end and releases the chain at once; 0.3 s at 0.1 s a step
    // follows in frames 1 to 3 and stands still in 4 and 5.
    const Case cases[] = {
        {R"("time": -1, "zorder": -1, "offsetY": 20)", owner.get(), {0, 20}, true, 0},
        {R"("time": 0.3, "bTarget": true, "offsetX": 5)", target.get(), {5, 0}, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        useTables(entry(10, std::string(R"([{"type": "Follow", "timeNext": -1, )") + c.keys +
                                "}]", "Skeleton", R"("bone": "bone_beiji")"));
        engine::Ptr<EffectBase> effect = onMap(10, {0, 0}, owner.get(), target.get());
        EXPECT_EQ(effect->GetAttributes()[0]->IsExecuteNextAttribute(), c.overAtStart);
        // Placed at the origin, the effect has already jumped to the bone before the first step.
        EXPECT_EQ(effect->getPosition(), c.followed->GetBeHitPos() + c.offset);
        for (int frame = 1; frame <= 5; ++frame) {
            // The actor moves before each step, so an effect that no longer follows is 10 behind
            // in frame 4 and 20 in frame 5.
            c.followed->setPosition(c.followed->getPosition() + engine::Vec2(10, 0));
            tick();
            const bool follows = c.stopsAfterFrames == 0 || frame <= c.stopsAfterFrames;
            EXPECT_EQ(effect->getPosition() == c.followed->GetBeHitPos() + c.offset, follows)
                << "frame " << frame;
        }
        if (c.stopsAfterFrames == 0) {
            // The "zorder" of -1 counts from the owner's own order.
            EXPECT_EQ(effect->getLocalZOrder(), owner->getLocalZOrder() - 1);
        }
        effect->SetRemove();
        tick();
    }
    // A followed actor that has gone leaves the effect where it was.
    useTables(entry(10, R"([{"type": "Follow", "time": -1, "timeNext": 0}])"));
    engine::Ptr<EffectBase> effect = onMap(10, {0, 0}, owner.get());
    const engine::Vec2 last = effect->getPosition();
    // The shared pointer keeps the actor object alive after it leaves the registry, so moving it
    // afterwards shows that the effect no longer reads its position.
    registry()->RemoveActor(owner.get());
    owner->setPosition({500, 100});
    tick();
    EXPECT_EQ(effect->getPosition(), last);
}

TEST_F(TrackingTest, ABeamStretchesFromOwnerToTarget) {
    std::shared_ptr<Actor> owner = unit({100, 100});
    std::shared_ptr<Actor> target = unit({400, 100}, true);
    useTables(entry(10, R"([{"type": "Link", "baseBone": "root", "targetBone": "root",
        "timeNext": 0}])"));
    engine::Ptr<EffectBase> beam = onMap(10, {0, 0}, owner.get(), target.get());
    // The unscaled width, by which the distance between the actors is divided to get the scale.
    const float width = beam->GetContentSize().width;
    ASSERT_GT(width, 0);
    // The link is over at once, yet the beam is still fitted to its actors in later steps, as the
    // moved target shows.
    EXPECT_TRUE(beam->GetAttributes()[0]->IsOver());
    EXPECT_EQ(beam->getPosition(), engine::Vec2(100, 100));
    EXPECT_FLOAT_EQ(beam->getRotation(), 0);
    // From x 100 to x 400 is 300, so the scale is 300 over the width.
    EXPECT_FLOAT_EQ(beam->getScaleX(), 300 / width);
    target->setPosition({100, 400});  // straight above: turned up, stretched to 300 again
    tick();
    EXPECT_FLOAT_EQ(beam->getRotation(), -90);
    EXPECT_NEAR(beam->getScaleX(), 300 / width, 1e-4);

    // An offset that leaves no width to stretch: the beam shows nothing and keeps its scale.
    useTables(entry(11, R"([{"type": "Link", "offset": 1000, "timeNext": 0}])"));
    // The actors are 300 apart here, far less than the offset of 1000.
    engine::Ptr<EffectBase> none = onMap(11, {0, 0}, owner.get(), target.get());
    tick();
    // The content node is what gets hidden, so visibility is read there and not on the effect.
    EXPECT_FALSE(none->GetContentNode()->isVisible());
    EXPECT_FLOAT_EQ(none->getScaleX(), 1);
}

}  // namespace
}  // namespace attrtest
