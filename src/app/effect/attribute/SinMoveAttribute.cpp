/*
 * Flies the effect to an end point along a sine path. Active turns the line into an angle, a
 * length and a wave frequency; Update takes the distance covered along the line, finds the
 * sideways offset there and rotates both into map directions. The end point is read once, so a
 * target that moves later is not chased.
 */
#include "app/effect/attribute/SinMoveAttribute.h"

#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"
#include "app/utils/MathUtils.h"

#include <cmath>
#include <numbers>

SinMoveAttribute::SinMoveAttribute(EffectBase* effect, double timeNext,
                                   std::optional<double> speed, std::optional<engine::Vec2> pos,
                                   bool rotate)
    : AttributeBase(td::AttributeType::SinMove, effect, timeNext),
      m_pos(pos),
      m_speed(speed.value_or(0)),
      m_rotate(rotate) {}

void SinMoveAttribute::Active() {
    AttributeBase::Active();
    m_startPos = m_pEffect->getPosition();
    const engine::Vec2 end = m_pos ? *m_pos : m_pEffect->UpdateTargetPos();
    m_angle = -GetAzimuth(m_startPos, end);
    m_length = m_startPos.distance(end);
    // Rounds to the nearest count: 130 pixels give floor(3.1) = 3 half-waves. 20 pixels give 0,
    // and the zero frequency then also avoids dividing by a zero length.
    m_halfWaves = int(std::floor(m_length / kHalfWave + 0.5));
    m_frequency = m_halfWaves > 0 ? std::numbers::pi * m_halfWaves / m_length : 0;
    if (m_rotate) {
        effectattr::FaceMove(*m_pEffect, m_startPos, end);
    }
}

void SinMoveAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (!m_bActive || m_bOver) {
        return;
    }
    m_elapsed += dt;
    double s = m_elapsed * m_speed;
    const bool arrived = s >= m_length;
    if (arrived) {
        // Capped so that a long last step lands on the end point, not beyond it.
        s = m_length;
    }
    const double h = kAmplitude * std::sin(m_frequency * s);
    const double a = m_angle * std::numbers::pi / 180;
    const engine::Vec2 from = m_pEffect->getPosition();
    const engine::Vec2 to = m_startPos + engine::Vec2(float(s * std::cos(a) - h * std::sin(a)),
                                                      float(s * std::sin(a) + h * std::cos(a)));
    m_pEffect->setPosition(to);
    if (m_rotate) {
        effectattr::FaceMove(*m_pEffect, from, to);
    }
    if (arrived) {
        SetOver();
    }
}
