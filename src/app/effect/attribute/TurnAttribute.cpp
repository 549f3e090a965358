/*
 * Active picks the turning side and puts the centre at right angles to the heading; Update then
 * moves the effect around it and compares its heading with the line to the target. Both ask for
 * the target point anew, but the centre and the side stay fixed for the whole turn.
 */
#include "app/effect/attribute/TurnAttribute.h"

#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"
#include "app/utils/MathUtils.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180;

double PolarAngle(const engine::Vec2& v) {
    // Adding 360 before the remainder brings negative angles into 0 to 360: -90 becomes 270.
    return std::fmod(360 + std::atan2(v.y, v.x) / kDegree, 360);
}

}  // namespace

TurnAttribute::TurnAttribute(EffectBase* effect, double timeNext, std::optional<double> speed,
                             std::optional<double> radius, bool rotate)
    : AttributeBase(td::AttributeType::Turn, effect, timeNext),
      m_speed(speed.value_or(0)),
      m_radius(radius.value_or(0)),
      m_rotate(rotate),
      m_tolerance(m_speed / 30 + 1) {}

void TurnAttribute::Active() {
    AttributeBase::Active();
    const engine::Vec2 pos = m_pEffect->getPosition();
    const engine::Vec2 heading = m_pEffect->GetDirection();
    // An effect that has not moved yet counts as heading up.
    const double h = heading == engine::Vec2() ? -90 : GetAzimuth(engine::Vec2(), heading);
    const engine::Vec2 toTarget = (m_pEffect->UpdateTargetPos() - pos).normalized();
    // Without a heading the cross product is 0, so such an effect turns clockwise wherever its
    // target is.
    m_direction = heading.cross(toTarget) >= 0 ? -1 : 1;
    // Heading up, h is -90; a target on the left gives m_direction -1, so c is 0 and the centre
    // lies m_radius to the right.
    const double c = (-h + m_direction * 90) * kDegree;
    m_centre = pos + engine::Vec2(float(m_radius * std::cos(c)), float(m_radius * std::sin(c)));
    m_startAngle = PolarAngle(pos - m_centre);
}

void TurnAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (!m_bActive || m_bOver) {
        return;
    }
    const engine::Vec2 target = m_pEffect->UpdateTargetPos();
    // No tangent of the circle passes through a point inside it, so the heading could never line
    // up with such a target.
    if ((target - m_centre).lengthSquared() <= m_radius * m_radius) {
        SetOver();
        return;
    }
    // The added 360 keeps a clockwise turn positive: 6 degrees from 0 gives 354.
    m_turned = std::fmod(m_turned + m_direction * m_speed * dt + 360, 360);
    const double a = (m_startAngle + m_turned) * kDegree;
    const engine::Vec2 from = m_pEffect->getPosition();
    const engine::Vec2 to = m_centre + engine::Vec2(float(m_radius * std::cos(a)),
                                                    float(m_radius * std::sin(a)));
    m_pEffect->setPosition(to);
    // The heading of the last step; before the effect has moved at all, this step's.
    engine::Vec2 heading = m_pEffect->GetDirection();
    if (heading == engine::Vec2()) {
        heading = (to - from).normalized();
    }
    const engine::Vec2 aim = target - to;
    double off = std::atan2(heading.cross(aim), heading.dot(aim)) / kDegree;
    if (std::fabs(off) < m_tolerance) {
        SetOver();
    }
    if (m_rotate) {
        effectattr::FaceMove(*m_pEffect, from, to);
    }
}
