// Fades the effect's opacity from one value to another.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class FadeAttribute : public AttributeBase {
public:
    FadeAttribute(EffectBase* effect, double timeNext, std::optional<double> time,
                  std::optional<double> fromOpacity, std::optional<double> toOpacity);
    void Update(float dt) override;

protected:
    std::optional<double> m_time;
    std::optional<double> m_fromOpacity;
    std::optional<double> m_toOpacity;
};
