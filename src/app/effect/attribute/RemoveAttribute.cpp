/*
 * Switches off another attribute of the same effect at its start, then waits in Update until the
 * base class lets the next one go.
 */
#include "app/effect/attribute/RemoveAttribute.h"

#include "app/effect/EffectBase.h"
#include "app/utils/PackedCell.h"

RemoveAttribute::RemoveAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::RemoveAttri, effect, timeNext) {
    if (std::optional<int> type = td::WholeNumber(entry.Number("attributeType"))) {
        m_attributeType = *type;
    }
}

void RemoveAttribute::Active() {
    AttributeBase::Active();
    // If the entry gave no whole number, nothing is removed and the chain simply goes on.
    if (m_attributeType) {
        m_pEffect->RemoveAttributeByType(td::AttributeType(*m_attributeType));
    }
}

void RemoveAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver && m_bExecuteNextAttribute) {
        SetOver();
    }
}
