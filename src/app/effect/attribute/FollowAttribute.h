// Keeps the effect on a bone of its owner or its target.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class FollowAttribute : public AttributeBase {
public:
    FollowAttribute(EffectBase* effect, double timeNext, std::optional<double> zorder,
                    std::optional<double> time, std::optional<double> offsetX,
                    std::optional<double> offsetY, bool bTarget);
    void Update(float dt) override;

protected:
    std::optional<double> m_zorder;
    std::optional<double> m_time;
    std::optional<double> m_offsetX;
    std::optional<double> m_offsetY;
    bool m_bTarget;
};
