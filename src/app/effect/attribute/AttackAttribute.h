// Hurts the effect's target once with the owner's snapshot and reports the hit to the skill.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class AttackAttribute : public AttributeBase {
public:
    AttackAttribute(EffectBase* effect, double timeNext, std::optional<double> damage,
                    std::optional<double> fixedDamage);
    void Update(float dt) override;

protected:
    std::optional<double> m_damage;
    std::optional<double> m_fixedDamage;
};
