// The vampire boss's sweep in its second fighting phase: cast when at least three opponents
// stand within reach; every movable unit it hits is knocked back.
#pragma once

#include "app/actor/skill/SkillBase.h"

class EvilSweep : public SkillBase {
public:
    /// Knock-back distance in pixels.
    static constexpr double HitbackDis = 200;
    /// Opponents within reach that the sweep needs.
    static constexpr int kMinTargets = 3;

    using SkillBase::SkillBase;

    bool IsTriggered() override;
    /// The base hit, then the knock-back of a unit that can be moved.
    void DidHit(ActorBase* target, EffectBase* effect = nullptr) override;
};
