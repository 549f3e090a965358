#include "app/effect/attribute/AddItemAttribute.h"

AddItemAttribute::AddItemAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::AddItem, effect, timeNext), m_entry(entry) {}

void AddItemAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
