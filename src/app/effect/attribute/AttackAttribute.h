// Hurts the effect's target once, at its start, with the owner's numbers taken when the effect
// was made (the entry's ratio and fixed damage, else the skill's), and tells the skill whether
// it hit.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class AttackAttribute : public AttributeBase {
public:
    AttackAttribute(EffectBase* effect, double timeNext, std::optional<double> damage,
                    std::optional<double> fixedDamage);
    void Active() override;

protected:
    std::optional<double> m_damage;
    std::optional<double> m_fixedDamage;
};
