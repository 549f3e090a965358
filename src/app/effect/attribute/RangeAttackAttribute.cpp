#include "app/effect/attribute/RangeAttackAttribute.h"

RangeAttackAttribute::RangeAttackAttribute(EffectBase* effect, double timeNext,
                                           std::optional<double> damage,
                                           std::optional<double> fixedDamage,
                                           std::optional<double> width,
                                           std::optional<double> height)
    : AttributeBase(td::AttributeType::RangeAttack, effect, timeNext),
      m_damage(damage),
      m_fixedDamage(fixedDamage),
      m_width(width),
      m_height(height) {}

void RangeAttackAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
