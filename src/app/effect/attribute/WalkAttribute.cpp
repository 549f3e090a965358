#include "app/effect/attribute/WalkAttribute.h"

WalkAttribute::WalkAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::Walk, effect, timeNext), m_entry(entry) {}

void WalkAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
