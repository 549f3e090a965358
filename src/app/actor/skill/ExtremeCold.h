// A freezing map skill: besides what an area skill does, every movable actor its blast hurts is
// thrown away from the skill point by up to 20, 50 or 80 pixels, shorter where the way is
// blocked.
#pragma once

#include "app/actor/skill/AreaSkill.h"

class ExtremeCold : public AreaSkill {
public:
    using AreaSkill::AreaSkill;
    using SkillBase::HitBack;

    void DidHit(ActorBase* target, EffectBase* effect = nullptr) override;
    /// Throws the actor away from the skill point (an actor on the point goes the way the
    /// caster faces); the actor is not marked as being knocked back.
    void HitBack(ActorBase* actor);
};
