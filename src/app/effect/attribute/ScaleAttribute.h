// Scales the effect to (or by) factors over a time.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class ScaleAttribute : public AttributeBase {
public:
    ScaleAttribute(EffectBase* effect, double timeNext, std::optional<double> scaleType,
                   std::optional<double> time, std::optional<double> x, std::optional<double> y);
    void Update(float dt) override;

protected:
    std::optional<double> m_scaleType;
    std::optional<double> m_time;
    std::optional<double> m_x;
    std::optional<double> m_y;
};
