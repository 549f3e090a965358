#include "app/effect/attribute/RevolveAttribute.h"

RevolveAttribute::RevolveAttribute(EffectBase* effect, double timeNext,
                                   std::optional<double> revolveType, std::optional<double> speed,
                                   std::optional<double> angle, std::optional<engine::Vec2> pos,
                                   bool rotate)
    : AttributeBase(td::AttributeType::Revolve, effect, timeNext),
      m_pos(pos),
      m_revolveType(revolveType),
      m_speed(speed),
      m_angle(angle),
      m_rotate(rotate) {}

void RevolveAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
