/*
 * Turns the effect about itself. Active records the rotation it starts from and the signed
 * distance to go; Update adds to the distance turned and sets the sum of start and turned. A
 * random turn is finished within Active, while an endless one is marked over there and still moved
 * by Update.
 */
#include "app/effect/attribute/RotateAttribute.h"

#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"
#include "app/utils/PackedCell.h"

#include <cmath>

RotateAttribute::RotateAttribute(EffectBase* effect, double timeNext,
                                 std::optional<double> rotateType, std::optional<double> angle,
                                 std::optional<double> speed)
    : AttributeBase(td::AttributeType::Rotate, effect, timeNext),
      m_angle(angle.value_or(0)),
      m_speed(speed.value_or(0)) {
    const int type = td::WholeNumber(rotateType).value_or(0);
    m_rotateType = type == 1   ? RotateType::Absolute
                   : type == 2 ? RotateType::Random
                   : type == 3 ? RotateType::Forever
                               : RotateType::Relative;
}

void RotateAttribute::Active() {
    AttributeBase::Active();
    m_startRotation = m_pEffect->getRotation();
    m_turned = 0;
    switch (m_rotateType) {
        case RotateType::Relative:
            m_end = m_angle;
            break;
        case RotateType::Absolute:
            // Not shortened to the nearer way round: from 350 to an absolute 10 the distance is
            // -340.
            m_end = m_angle - m_startRotation;
            break;
        case RotateType::Random:
            m_pEffect->setRotation(float(effectattr::CosmeticRandom().nextInt(1, 360)));
            SetOver();
            return;
        case RotateType::Forever:
            m_end = m_angle;
            SetOver();  // it goes on turning on every step
            break;
    }
    // An endless turn takes only its direction from the angle, and 0 counts as positive.
    m_direction = m_end >= 0 ? 1 : -1;
}

void RotateAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (!m_bActive || m_rotateType == RotateType::Random) {
        return;
    }
    if (m_rotateType == RotateType::Forever) {
        m_turned += m_direction * m_speed * dt;
    } else {
        if (m_bOver) {
            return;
        }
        m_turned += m_direction * m_speed * dt;
        if (std::fabs(m_turned) >= std::fabs(m_end)) {
            // Stops an overshoot and makes the end test below exact: 90 degrees at speed 60 in
            // one-second steps goes to 60, then 120 is held at 90.
            m_turned = m_end;
        }
    }
    m_pEffect->setRotation(float(m_startRotation + m_turned));
    if (m_rotateType != RotateType::Forever && m_turned == m_end) {
        SetOver();
    }
}
