#include "app/effect/attribute/SinMoveAttribute.h"

SinMoveAttribute::SinMoveAttribute(EffectBase* effect, double timeNext, std::optional<double> speed,
                                   std::optional<engine::Vec2> pos, bool rotate)
    : AttributeBase(td::AttributeType::SinMove, effect, timeNext),
      m_pos(pos),
      m_speed(speed),
      m_rotate(rotate) {}

void SinMoveAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
