// Walks the effect to its target along a path found on the map. It reports the type Track.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class PathTrackAttribute : public AttributeBase {
public:
    PathTrackAttribute(EffectBase* effect, double timeNext, std::optional<double> speed,
                       bool rotate, bool refind);
    void Update(float dt) override;

protected:
    std::optional<double> m_speed;
    bool m_rotate;
    bool m_refind;
};
