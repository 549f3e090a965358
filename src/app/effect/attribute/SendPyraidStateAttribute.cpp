#include "app/effect/attribute/SendPyraidStateAttribute.h"

SendPyraidStateAttribute::SendPyraidStateAttribute(EffectBase* effect, double timeNext,
                                                   const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::SendPyramidState, effect, timeNext), m_entry(entry) {}

void SendPyraidStateAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
