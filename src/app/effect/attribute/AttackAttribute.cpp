/*
 * Settles a single hit within Active: the numbers are completed from the skill, the target is
 * hurt, the skill hears the result and the attribute ends.
 */
#include "app/effect/attribute/AttackAttribute.h"

#include "app/actor/ActorBase.h"
#include "app/effect/EffectBase.h"

AttackAttribute::AttackAttribute(EffectBase* effect, double timeNext, std::optional<double> damage,
                                 std::optional<double> fixedDamage)
    : AttributeBase(td::AttributeType::Attack, effect, timeNext),
      m_damage(damage),
      m_fixedDamage(fixedDamage) {}

void AttackAttribute::Active() {
    AttributeBase::Active();
    // A copy: the hit hook may take the skill off the effect.
    const std::shared_ptr<SkillObject> skill = m_pEffect->GetSkill();
    bool mustHit = false;
    if (skill) {
        // The entry's own numbers win. Each absent one is filled from the skill separately, and
        // without a skill the ratio falls back to 100 and the fixed damage to 0.
        if (!m_damage) {
            m_damage = skill->GetSkillRatio();
        }
        if (!m_fixedDamage) {
            m_fixedDamage = skill->GetSkillFixed();
        }
        mustHit = skill->IsMustHit();
    }
    ActorBase* target = m_pEffect->GetTargetActor();
    const std::optional<td::ActorParams>& owner = m_pEffect->GetSelfActorParams();
    // Without a target HurtEnemy is not called and the attack counts as a miss.
    const bool hit = target && td::HurtEnemy(owner ? &*owner : nullptr, target,
                                             m_damage.value_or(100), m_fixedDamage.value_or(0),
                                             mustHit);
    // A miss is reported too, with a null target.
    if (skill) {
        skill->DidHit(hit ? target : nullptr, m_pEffect);
    }
    SetOver();
}
