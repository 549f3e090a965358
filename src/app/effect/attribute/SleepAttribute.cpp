#include "app/effect/attribute/SleepAttribute.h"

SleepAttribute::SleepAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::Sleep, effect, timeNext), m_entry(entry) {}

void SleepAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
