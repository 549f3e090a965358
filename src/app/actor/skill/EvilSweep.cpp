/*
 * Counts the opponents within reach to decide on the cast, and adds a knock-back of 200 pixels to
 * the inherited hit.
 */
#include "app/actor/skill/EvilSweep.h"

#include "app/actor/ActorBase.h"
#include "app/actor/skill/MonsterSkillSupport.h"

bool EvilSweep::IsTriggered() {
    if (!SkillBase::IsTriggered() ||
        !monsterskill::IsBossInPhase(*this, VampireBoss::BossState::Normal2)) {
        return false;
    }
    engine::Ptr<ActorBase> owner = GetActor();
    int count = 0;
    for (const auto& [tag, actor] : GetOpposingActors()) {
        // The increment stands last in the chain, so only attackable units within reach are
        // counted; the third ends the search.
        if (actor->IsCanAttacked() &&
            (actor->getPosition() - owner->getPosition()).lengthSquared() <= m_iAtkRangeSQ &&
            ++count >= kMinTargets) {
            return true;
        }
    }
    ResetCheckTime();
    return false;
}

void EvilSweep::DidHit(ActorBase* target, EffectBase* effect) {
    SkillBase::DidHit(target, effect);
    if (target && target->IsCanBeMoved()) {
        HitBack(target, HitbackDis);
    }
}
