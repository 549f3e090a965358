// Flies the effect to its target, following it.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class TrackAttribute : public AttributeBase {
public:
    TrackAttribute(EffectBase* effect, double timeNext, std::optional<double> speed, bool rotate,
                   bool refind, bool random);
    void Update(float dt) override;

protected:
    std::optional<double> m_speed;
    bool m_rotate;
    bool m_refind;
    bool m_random;
};
