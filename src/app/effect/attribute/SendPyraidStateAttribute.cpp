/*
 * Sends the entry's state to the trigger manager as an event when it starts.
 */
#include "app/effect/attribute/SendPyraidStateAttribute.h"

#include "app/trigger/TriggerManager.h"

SendPyraidStateAttribute::SendPyraidStateAttribute(EffectBase* effect, double timeNext,
                                                   const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::SendPyramidState, effect, timeNext),
      m_state(entry.Text("state").value_or("")) {}

void SendPyraidStateAttribute::Active() {
    AttributeBase::Active();
    TriggerManager::GetInstance()->SendEvent(
        TriggerEvent(td::ConditionType::PyramidOutBack, {{"state", m_state}}));
}

void SendPyraidStateAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    // The event has gone out in Active; these steps only wait for the base class to release the
    // next attribute.
    if (m_bActive && !m_bOver && m_bExecuteNextAttribute) {
        SetOver();
    }
}
