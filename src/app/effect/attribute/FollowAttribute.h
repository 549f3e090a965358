// Keeps the effect on a bone of its owner (or its target), for a time or for ever, optionally
// one z-order step from the actor; an actor that has gone leaves the effect where it is.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class FollowAttribute : public AttributeBase {
public:
    FollowAttribute(EffectBase* effect, double timeNext, std::optional<double> zorder,
                    std::optional<double> time, std::optional<double> offsetX,
                    std::optional<double> offsetY, bool bTarget);
    void Active() override;
    void Update(float dt) override;

protected:
    void Place();

    std::optional<int> m_zorder;
    double m_time;  ///< -1: for ever
    double m_offsetX;
    double m_offsetY;
    bool m_bTarget;
    double m_elapsed = 0;
};
