#include "app/effect/attribute/RemoveAttribute.h"

RemoveAttribute::RemoveAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::RemoveAttri, effect, timeNext), m_entry(entry) {}

void RemoveAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
