// Keeps switching a skeletal effect among weighted animations: each time the one it picked
// completes, the next is drawn and played once. The switching lasts as long as the node; the
// attribute itself is over once it has released the next one.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class AnimateSwitchAttribute : public AttributeBase {
public:
    AnimateSwitchAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry);
    void Active() override;
    void Update(float dt) override;

    /// A name drawn by weight: r from 0 to the total weight, the first whose running sum
    /// reaches r.
    std::string NextAnim();
    const std::optional<std::string>& GetLastPicked() const { return m_lastPicked; }

protected:
    std::vector<std::pair<std::string, int>> m_animations;
    int m_totalWeight = 0;
    std::optional<std::string> m_lastPicked;
};
