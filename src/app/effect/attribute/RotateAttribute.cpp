#include "app/effect/attribute/RotateAttribute.h"

RotateAttribute::RotateAttribute(EffectBase* effect, double timeNext,
                                 std::optional<double> rotateType, std::optional<double> angle,
                                 std::optional<double> speed)
    : AttributeBase(td::AttributeType::Rotate, effect, timeNext),
      m_rotateType(rotateType),
      m_angle(angle),
      m_speed(speed) {}

void RotateAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
