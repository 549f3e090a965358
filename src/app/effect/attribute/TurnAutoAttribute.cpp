#include "app/effect/attribute/TurnAutoAttribute.h"

TurnAutoAttribute::TurnAutoAttribute(EffectBase* effect, double timeNext,
                                     const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::TurnAuto, effect, timeNext), m_entry(entry) {}

void TurnAutoAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
