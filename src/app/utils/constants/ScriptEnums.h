// Enumerations of the data-driven battle scripts: trigger condition and event kinds, how a
// trigger combines its conditions and when it loads, effect kinds and effect attribute kinds.
// The trigger and effect tables are written with these numbers.
#pragma once

#include "app/utils/constants/EnumTraits.h"

namespace td {

/// Kind of a trigger condition and of the battle event that it latches on.
// clang-format off
#define TD_CONDITION_TYPE(X) X(BeforeRefreshMonster, 0) X(HomeState, 1) X(ResourceEnough, 2) \
    X(AllBossDead, 3) X(AllSideDead, 4) X(TimeOver, 5) X(MonsterBirth, 6) X(AddOrRemoveBuff, 7) \
    X(AddOrRemoveSkill, 8) X(AfterRefreshMonster, 9) X(MonsterFlyEnd, 10) X(MonsterHp, 11) \
    X(MonsterStop, 12) X(SacrificeMonster, 13) X(MapGunFire, 14) X(EffectEnd, 15) \
    X(PyramidOutBack, 16) X(AllHYRDead, 17) X(MonstPath, 18) X(GuideStepEnd, 19) \
    X(ViewportMoveOver, 20) X(ActorAnimOver, 21) X(DeputyDead, 22) X(CloseModule, 23) \
    X(GuideStepBegin, 24) X(GuideEnd, 25) X(CityState, 26) X(ForceGuide, 27) X(GuideBegin, 28) \
    X(BuildCamp, 29) X(UnlockModule, 30) X(IncreaseOrDecreasePath, 31)
// clang-format on
enum class ConditionType : int {
    TD_CONDITION_TYPE(TD_ENUM_MEMBER_)
    // The condition classes of kinds 6, 12 and 13 go by these names; they are the same kinds.
    MonsterBirth_Condition = MonsterBirth,
    MonsterStop_Condition = MonsterStop,
    SacrificeMonster_Condition = SacrificeMonster,
};
TD_ENUM_TRAITS(ConditionType, TD_CONDITION_TYPE);

/// How a trigger combines its conditions ("conditionType"; absent means type_and).
#define TD_CONDITION_LOGIC_TYPE(X) X(type_and, 0) X(type_or, 1)
TD_ENUM(ConditionLogicType, int, TD_CONDITION_LOGIC_TYPE);

/// What a trigger entry is loaded by ("triggerType").
#define TD_TRIGGER_TYPE(X) X(MapId, 0) X(MapType, 1) X(TaskGuide, 2)
TD_ENUM(TriggerType, int, TD_TRIGGER_TYPE);

/// Effect kinds ("type" of the effect tables); nothing builds a Group from the tables.
#define TD_EFFECT_TYPE(X) X(Skeleton, 0) X(Particle, 1) X(Image, 2) X(Frames, 3) X(Group, 4)
TD_ENUM(EffectType, int, TD_EFFECT_TYPE);

/// Effect attribute kinds ("type" of an effect's attributes).
// clang-format off
#define TD_ATTRIBUTE_TYPE(X) X(Move, 0) X(Attack, 1) X(RangeAttack, 2) X(Animate, 3) X(Place, 4) \
    X(Fade, 5) X(Collide, 6) X(RemoveEffect, 7) X(Parabola, 8) X(Visible, 9) X(Delay, 10) \
    X(Revolve, 11) X(Turn, 12) X(SinMove, 13) X(NewEffect, 14) X(Rotate, 15) X(Link, 16) \
    X(Follow, 17) X(Scale, 18) X(Track, 19) X(PathTrack, 20) X(Click, 21) X(OverAchievement, 22) \
    X(TurnAuto, 23) X(AnimSwitch, 24) X(RemoveAttri, 25) X(Sleep, 26) X(Walk, 27) \
    X(SendPyramidState, 28) X(AnimateOther, 29) X(PlaySound, 30) X(StopSound, 31) X(Talk, 32) \
    X(AddItem, 33)
// clang-format on
TD_ENUM(AttributeType, int, TD_ATTRIBUTE_TYPE);

/// "revolveType" of the revolve attribute; absent means Relative.
#define TD_REVOLVE_TYPE(X) X(Relative, 0) X(Absolute, 1) X(Forever, 2)
TD_ENUM(RevolveType, int, TD_REVOLVE_TYPE);

}  // namespace td
