// Moves the effect on a circle of a radius.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class TurnAttribute : public AttributeBase {
public:
    TurnAttribute(EffectBase* effect, double timeNext, std::optional<double> speed,
                  std::optional<double> radius, bool rotate);
    void Update(float dt) override;

protected:
    std::optional<double> m_speed;
    std::optional<double> m_radius;
    bool m_rotate;
};
