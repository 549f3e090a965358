// Moves the effect on a circle around a centre (a map point, else its owner's or target's bone,
// else where it stands): by an arc, to a polar angle, or for ever.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>

class RevolveAttribute : public AttributeBase {
public:
    RevolveAttribute(EffectBase* effect, double timeNext, std::optional<double> revolveType,
                     std::optional<double> speed, std::optional<double> angle,
                     std::optional<engine::Vec2> pos, bool rotate);
    void Active() override;
    void Update(float dt) override;

    /// The centre, when the entry gives one.
    std::optional<engine::Vec2> m_pos;

    engine::Vec2 GetCentre() const { return m_centre; }

protected:
    td::RevolveType m_revolveType;
    double m_speed;
    double m_angle;
    bool m_rotate;
    engine::Vec2 m_centre;
    double m_radius = 0;
    double m_startAngle = 0;  ///< polar, 0..360
    double m_arc = 0;
    int m_direction = 1;  ///< +1 counterclockwise
    double m_turned = 0;
};
