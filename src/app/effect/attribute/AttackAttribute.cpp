#include "app/effect/attribute/AttackAttribute.h"

AttackAttribute::AttackAttribute(EffectBase* effect, double timeNext, std::optional<double> damage,
                                 std::optional<double> fixedDamage)
    : AttributeBase(td::AttributeType::Attack, effect, timeNext),
      m_damage(damage),
      m_fixedDamage(fixedDamage) {}

void AttackAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
