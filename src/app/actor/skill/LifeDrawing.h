// A life drain: 0.3 s after the cast the caster draws an amount fixed at the cast from its
// current enemy to itself over 3 s, for as long as that unit stays its live enemy.
#pragma once

#include "app/actor/skill/DrainSkill.h"
#include "engine/core/Node.h"

#include <optional>
#include <vector>

class LifeDrawing : public DrainSkill {
public:
    using DrainSkill::DrainSkill;

    /// One frame of the drain.
    void Update(float dt) override;
    /// Declines (calling the end callback at once) when the test fails.
    bool Execute(std::function<void()> endCallback = {}) override;
    /// The link from the caster to the drained unit and a mark on each of them.
    void Draw(ActorBase* drained, ActorBase* caster);
    /// The current enemy is a live hero, soldier or monster.
    bool IsTriggered() override;

    double GetChangeHp() const { return m_changeHP; }

private:
    void StartDrain() override;
    void Clear() override;

    double m_changeHP = 0;
    std::optional<int> m_iTargetTag;
    std::vector<engine::WeakPtr<EffectBase>> m_vEffects;
};
