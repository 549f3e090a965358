// Circles the effect around a centre.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>

class RevolveAttribute : public AttributeBase {
public:
    RevolveAttribute(EffectBase* effect, double timeNext, std::optional<double> revolveType,
                     std::optional<double> speed, std::optional<double> angle,
                     std::optional<engine::Vec2> pos, bool rotate);
    void Update(float dt) override;

    /// The destination, which creators may rewrite before the effect enters the map.
    std::optional<engine::Vec2> m_pos;

protected:
    std::optional<double> m_revolveType;
    std::optional<double> m_speed;
    std::optional<double> m_angle;
    bool m_rotate;
};
