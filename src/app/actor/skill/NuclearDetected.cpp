/*
 * Works in two steps joined by a stored tag: the trigger test picks the enemy, and the cast uses
 * up that choice and checks it again before anything is spent.
 */
#include "app/actor/skill/NuclearDetected.h"

#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/SkillSteps.h"
#include "app/effect/EffectBase.h"

bool NuclearDetected::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    ActorBase* enemy = GetOwnerEnemy();
    if (!enemy || !enemy->IsCanAttacked()) {
        return false;
    }
    m_iTargetTag = enemy->getTag();
    return true;
}

bool NuclearDetected::Execute(std::function<void()> endCallback) {
    ActorBase* target =
        m_iTargetTag ? ActorManager::GetInstance()->FindActorByTag(*m_iTargetTag) : nullptr;
    // Cleared before the checks, so each successful IsTriggered() serves one cast and a second
    // call without it is declined.
    m_iTargetTag.reset();
    if (!target || !target->IsCanAttacked() || !GetActor()) {
        return Decline(endCallback);
    }
    // The base Execute() is not called here, so the cool-down, animation, sound and name are each
    // handled in this method.
    m_fStartTime = 0;
    skillsteps::CastFirstAnimation(*this, {}, std::move(endCallback));
    // At the target's own origin: the mark rides on it.
    if (auto mark = CreateSkillEffect(m_trackEffect, target, {})) {
        mark->AddToActor(target, kMarkZOrder);
    }
    skillsteps::PlayCastSound(kSound);
    ShowSkillName();
    return true;
}
