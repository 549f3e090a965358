#include "app/effect/attribute/TalkAttribute.h"

TalkAttribute::TalkAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::Talk, effect, timeNext), m_entry(entry) {}

void TalkAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
