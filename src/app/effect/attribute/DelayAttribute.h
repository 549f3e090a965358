// Waits: its timeNext is the wait (or a wait drawn from its range when built), after which it
// releases the next attribute and is over, one step after the step on which the wait was
// reached. A wait of 0 releases the next at once and is never over (a prop that stays); a
// negative one holds the chain for good.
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

    /// A new wait, before the effect is first stepped (skills that set their blasts off one
    /// after another).
    void SetDelayTime(double seconds) { m_fNextAttributeTime = seconds; }
    double GetDelayTime() const { return m_fNextAttributeTime; }
};
