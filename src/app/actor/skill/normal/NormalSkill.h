// The normal attack of a unit: the base cast, the blow on every "hit" event and the projectile
// on every "shoot" event (each followed by the unit's attack sound), which a target can dodge.
// After a hit it may set off the owner's buffs that cast a skill or give buffs on attack.
// The variants of the other files in this folder choose their animation or their shot
// differently.
#pragma once

#include "app/actor/skill/SkillBase.h"

#include <string>

class NormalSkill : public SkillBase {
public:
    NormalSkill(ActorBase* owner, int id, SkillInfo record);

    bool IsMustHit() const override { return false; }
    void Hit() override;
    void Shoot() override;
    /// The base work, then on every `m_iJudgeHitTime`-th hit the owner's AttackCauseSkill and
    /// AttackCauseBuff buffs are rolled.
    void DidHit(ActorBase* target, EffectBase* effect = nullptr) override;

protected:
    /// The unit's attack sound (`normal_sound` of its record), when it has one.
    void PlayAttackSound() const;
    /// The owner refreshes its aim digit at its enemy; "fire_0" followed by that digit.
    std::string AimedAnimation() const;
    /// Casts `name` once: restarts the cool-down, plays it and ends with ExecuteOver and
    /// `endCallback`.
    bool CastAnimation(const std::string& name, std::function<void()> endCallback);
    /// The `index`-th name of `skill_name` (from 0), the first when there are fewer.
    std::string AnimationName(std::size_t index) const;

    int m_iCurHit = 0;
    int m_iJudgeHitTime = 1;
};
