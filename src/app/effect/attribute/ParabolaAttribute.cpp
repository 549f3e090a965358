#include "app/effect/attribute/ParabolaAttribute.h"

ParabolaAttribute::ParabolaAttribute(EffectBase* effect, double timeNext,
                                     std::optional<double> fixedType, std::optional<double> value,
                                     bool rotate, std::optional<engine::Vec2> pos,
                                     std::optional<double> moveType, engine::Vec2 rand,
                                     std::optional<double> gravity)
    : AttributeBase(td::AttributeType::Parabola, effect, timeNext),
      m_pos(pos),
      m_fixedType(fixedType),
      m_value(value),
      m_rotate(rotate),
      m_moveType(moveType),
      m_rand(rand),
      m_gravity(gravity) {}

void ParabolaAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
