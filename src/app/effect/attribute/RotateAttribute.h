// Turns the effect by, to, at random or for ever.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class RotateAttribute : public AttributeBase {
public:
    RotateAttribute(EffectBase* effect, double timeNext, std::optional<double> rotateType,
                    std::optional<double> angle, std::optional<double> speed);
    void Update(float dt) override;

protected:
    std::optional<double> m_rotateType;
    std::optional<double> m_angle;
    std::optional<double> m_speed;
};
