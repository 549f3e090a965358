// What is tested: the attribute factory: the class it builds for each attribute type, the type
// that class reports, the tag, the destination point of the moving kinds, and the types it
// builds nothing for.
// Setup: one entry per type on an effect without content.
#include "app/effect/attribute/AddAchievementAttribute.h"
#include "app/effect/attribute/AddItemAttribute.h"
#include "app/effect/attribute/AnimateAttribute.h"
#include "app/effect/attribute/AnimateOtherAttribute.h"
#include "app/effect/attribute/AnimateSwitchAttribute.h"
#include "app/effect/attribute/AttackAttribute.h"
#include "app/effect/attribute/ClickAtrribute.h"
#include "app/effect/attribute/CollideAttribute.h"
#include "app/effect/attribute/DelayAttribute.h"
#include "app/effect/attribute/FadeAttribute.h"
#include "app/effect/attribute/FollowAttribute.h"
#include "app/effect/attribute/LinkAttribute.h"
#include "app/effect/attribute/MoveAttribute.h"
#include "app/effect/attribute/NewEffectAttribute.h"
#include "app/effect/attribute/ParabolaAttribute.h"
#include "app/effect/attribute/PathTrackAttribute.h"
#include "app/effect/attribute/PlaceAttribute.h"
#include "app/effect/attribute/RangeAttackAttribute.h"
#include "app/effect/attribute/RemoveAttribute.h"
#include "app/effect/attribute/RemoveEffectAttribute.h"
#include "app/effect/attribute/RevolveAttribute.h"
#include "app/effect/attribute/RotateAttribute.h"
#include "app/effect/attribute/ScaleAttribute.h"
#include "app/effect/attribute/SendPyraidStateAttribute.h"
#include "app/effect/attribute/SinMoveAttribute.h"
#include "app/effect/attribute/SleepAttribute.h"
#include "app/effect/attribute/SoundPlayAttribute.h"
#include "app/effect/attribute/SoundStopAttribute.h"
#include "app/effect/attribute/TalkAttribute.h"
#include "app/effect/attribute/TrackAttribute.h"
#include "app/effect/attribute/TurnAttribute.h"
#include "app/effect/attribute/TurnAutoAttribute.h"
#include "app/effect/attribute/VisibleAttribute.h"
#include "app/effect/attribute/WalkAttribute.h"

#include "EffectFixture.h"

#include <functional>
#include <typeinfo>

namespace effecttest {
namespace {

// One effect serves the whole table: each row clears it, has the manager build a single attribute
// on it, then checks that attribute's exact class, reported type, tag and time. The second loop
// uses the same effect for types that must leave it without attributes.
TEST_F(EffectTest, TheFactoryBuildsTheClassOfEachTypeReportingItsType) {
    // The entry has an empty attrs list, so whatever the effect holds later came from the
    // CreateAttribute calls below. Its id is the number that newID carries in each row.
    useTables(R"([{"id": 1, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1,
        "attrs": []}])");
    engine::Ptr<EffectBase> effect = manager()->CreateEffect(1);
    using A = td::AttributeType;
    struct Row {
        // The requested type and the reported one are separate columns because they can differ:
        // PathTrack reports Track, AnimateOther reports Animate, and PlaySound and StopSound both
        // report Attack.
        A type;
        // A reference, since std::type_info cannot be copied; what typeid refers to lives until
        // the program ends, so the row may keep it.
        const std::type_info& cls;
        A reports;
    };
    const Row rows[] = {
        {A::Move, typeid(MoveAttribute), A::Move},
        {A::Attack, typeid(AttackAttribute), A::Attack},
        {A::RangeAttack, typeid(RangeAttackAttribute), A::RangeAttack},
        {A::Animate, typeid(AnimateAttribute), A::Animate},
        {A::Place, typeid(PlaceAttribute), A::Place},
        {A::Fade, typeid(FadeAttribute), A::Fade},
        {A::Collide, typeid(CollideAttribute), A::Collide},
        {A::RemoveEffect, typeid(RemoveEffectAttribute), A::RemoveEffect},
        {A::Parabola, typeid(ParabolaAttribute), A::Parabola},
        {A::Visible, typeid(VisibleAttribute), A::Visible},
        {A::Delay, typeid(DelayAttribute), A::Delay},
        {A::Revolve, typeid(RevolveAttribute), A::Revolve},
        {A::Turn, typeid(TurnAttribute), A::Turn},
        {A::SinMove, typeid(SinMoveAttribute), A::SinMove},
        {A::NewEffect, typeid(NewEffectAttribute), A::NewEffect},
        {A::Rotate, typeid(RotateAttribute), A::Rotate},
        {A::Link, typeid(LinkAttribute), A::Link},
        {A::Follow, typeid(FollowAttribute), A::Follow},
        {A::Scale, typeid(ScaleAttribute), A::Scale},
        {A::Track, typeid(TrackAttribute), A::Track},
        {A::PathTrack, typeid(PathTrackAttribute), A::Track},
        {A::Click, typeid(ClickAtrribute), A::Click},
        {A::OverAchievement, typeid(AddAchievementAttribute), A::OverAchievement},
        {A::TurnAuto, typeid(TurnAutoAttribute), A::TurnAuto},
        {A::AnimSwitch, typeid(AnimateSwitchAttribute), A::AnimSwitch},
        {A::RemoveAttri, typeid(RemoveAttribute), A::RemoveAttri},
        {A::Sleep, typeid(SleepAttribute), A::Sleep},
        {A::Walk, typeid(WalkAttribute), A::Walk},
        {A::SendPyramidState, typeid(SendPyraidStateAttribute), A::SendPyramidState},
        {A::AnimateOther, typeid(AnimateOtherAttribute), A::Animate},
        {A::PlaySound, typeid(SoundPlayAttribute), A::Attack},
        {A::StopSound, typeid(SoundStopAttribute), A::Attack},
        {A::Talk, typeid(TalkAttribute), A::Talk},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(td::toInt(row.type));
        // A fresh info per row, so nothing carries over. Every type gets the same keys, whether or
        // not it has a use for them.
        AttributeInfo info;
        info.type = td::toInt(row.type);
        // 0.5 is exact in binary floating point, so the plain equality check on the time below
        // holds in float and double alike.
        info.timeNext = 0.5;
        info.tag = 3;
        info.keys.set("x", 7);
        info.keys.set("y", 8);
        info.keys.set("newID", 1);
        // Without this the second row would find two attributes, and index 0 would still be the
        // Move of the first.
        effect->ClearAllAttribute();
        manager()->CreateAttribute(effect.get(), {info});
        // Fatal on purpose: index 0 is read next and must exist.
        ASSERT_EQ(effect->GetAttributes().size(), 1u);
        AttributeBase* attribute = effect->GetAttributes()[0].get();
        // The dereference makes typeid give the object's dynamic class. The match is exact, so a
        // subclass of the expected class would fail too.
        EXPECT_EQ(typeid(*attribute), row.cls);
        EXPECT_EQ(attribute->GetType(), row.reports);
        EXPECT_EQ(attribute->GetTag(), 3);
        EXPECT_EQ(attribute->GetNextAttributeTime(), 0.5);
        // The lookup goes by the reported type, not the requested one: the PlaySound row is found
        // by asking for Attack with tag 3.
        EXPECT_EQ(effect->GetAttributeByType(row.reports, 3), attribute);
    }
    for (int type : {td::toInt(A::AddItem), 77, -1}) {
        AttributeInfo info;
        info.type = type;
        // The first loop leaves its last attribute, Talk, on the effect; uncleared, it would fail
        // the emptiness check.
        effect->ClearAllAttribute();
        manager()->CreateAttribute(effect.get(), {info});
        // Empty means that not even a null entry was added to the list.
        EXPECT_TRUE(effect->GetAttributes().empty()) << type;
    }
}

// The builder is called directly with a null effect, so the point can come only from the keys.
TEST_F(EffectTest, MovingAttributesTakeTheirPointFromXAndY) {
    AttributeInfo info;
    info.keys.set("x", 7);
    info.keys.set("y", 8);
    for (td::AttributeType type : {td::AttributeType::Move, td::AttributeType::Place}) {
        info.type = td::toInt(type);
        std::shared_ptr<AttributeBase> built = EffectManager::BuildAttribute(nullptr, info);
        // m_pos is read through the concrete class, so the cast must follow the requested type;
        // static_cast checks nothing at run time.
        std::optional<engine::Vec2> pos = type == td::AttributeType::Move
                                              ? static_cast<MoveAttribute*>(built.get())->m_pos
                                              : static_cast<PlaceAttribute*>(built.get())->m_pos;
        // An empty optional never equals a value, so this also proves that the point was set.
        EXPECT_EQ(pos, engine::Vec2(7, 8));
    }
    // Only y is emptied and x stays 7: half a point must give no point at all, rather than one
    // with a zero in it.
    info.keys.set("y", engine::Value());
    info.type = td::toInt(td::AttributeType::Parabola);
    // The temporary shared_ptr lives to the end of the full expression, so the raw pointer is
    // still valid when m_pos is read.
    EXPECT_FALSE(
        static_cast<ParabolaAttribute*>(EffectManager::BuildAttribute(nullptr, info).get())->m_pos);
}

}  // namespace
}  // namespace effecttest
