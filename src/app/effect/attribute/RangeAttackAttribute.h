// Hurts every opposing actor inside a rectangle around the effect once.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class RangeAttackAttribute : public AttributeBase {
public:
    RangeAttackAttribute(EffectBase* effect, double timeNext, std::optional<double> damage,
                         std::optional<double> fixedDamage, std::optional<double> width,
                         std::optional<double> height);
    void Update(float dt) override;

protected:
    std::optional<double> m_damage;
    std::optional<double> m_fixedDamage;
    std::optional<double> m_width;
    std::optional<double> m_height;
};
