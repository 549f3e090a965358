#include "app/effect/attribute/CollideAttribute.h"

CollideAttribute::CollideAttribute(EffectBase* effect, double timeNext,
                                   std::optional<double> groupType, std::optional<double> overType,
                                   std::optional<double> value, std::optional<double> width,
                                   std::optional<double> height)
    : AttributeBase(td::AttributeType::Collide, effect, timeNext),
      m_groupType(groupType),
      m_overType(overType),
      m_value(value),
      m_width(width),
      m_height(height) {}

void CollideAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
