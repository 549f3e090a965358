/*
 * Holds back its own end until WakeUp has cleared the flag that Update checks.
 */
#include "app/effect/attribute/SleepAttribute.h"

SleepAttribute::SleepAttribute(EffectBase* effect, double timeNext, const AttributeInfo&)
    : AttributeBase(td::AttributeType::Sleep, effect, timeNext) {}

void SleepAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver && !m_bSleep) {
        SetOver();
    }
}
