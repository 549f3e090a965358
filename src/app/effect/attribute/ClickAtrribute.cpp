#include "app/effect/attribute/ClickAtrribute.h"

ClickAtrribute::ClickAtrribute(EffectBase* effect, double timeNext, const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::Click, effect, timeNext), m_entry(entry) {}

void ClickAtrribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
