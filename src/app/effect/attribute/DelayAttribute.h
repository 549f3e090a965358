// Waits (its timeNext, or a time drawn from its range).
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"

#include <optional>
#include <utility>

class DelayAttribute : public AttributeBase {
public:
    DelayAttribute(EffectBase* effect, double timeNext,
                   std::optional<std::pair<double, double>> range);
    /// The entry's range {min, max}, when both are given.
    static std::optional<std::pair<double, double>> RangeOf(const AttributeInfo& info);
    void Update(float dt) override;

protected:
    std::optional<std::pair<double, double>> m_range;
};
