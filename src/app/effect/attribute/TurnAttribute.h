// A moving effect swings around a circle tangent to its heading, away from the side its target
// lies on, until it heads for the target (within a tolerance of speed / 30 + 1 degrees) or the
// target lies inside the circle.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/base/Types.h"

#include <optional>

class TurnAttribute : public AttributeBase {
public:
    TurnAttribute(EffectBase* effect, double timeNext, std::optional<double> speed,
                  std::optional<double> radius, bool rotate);
    void Active() override;
    void Update(float dt) override;

    double GetTolerance() const { return m_tolerance; }
    int GetDirection() const { return m_direction; }
    engine::Vec2 GetCentre() const { return m_centre; }

protected:
    double m_speed;
    double m_radius;
    bool m_rotate;
    double m_tolerance;
    int m_direction = -1;  ///< +1 counterclockwise
    engine::Vec2 m_centre;
    double m_startAngle = 0;
    double m_turned = 0;
};
