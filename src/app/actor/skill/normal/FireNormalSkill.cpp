/*
 * After the base hit work, pushes a movable target back, but only when the senior shot's effect
 * struck it.
 */
#include "app/actor/skill/normal/FireNormalSkill.h"

#include "app/actor/ActorBase.h"
#include "app/effect/EffectBase.h"

void FireNormalSkill::DidHit(ActorBase* target, EffectBase* effect) {
    NormalSkill::DidHit(target, effect);
    if (target && target->IsCanBeMoved() && effect && effect->GetID() == SeniorTrack) {
        HitBack(target, HitbackDis);
    }
}
