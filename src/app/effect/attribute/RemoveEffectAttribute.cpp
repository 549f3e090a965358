/*
 * Asks the effect manager to remove effects when it starts, then ends at once; without a whole id
 * it removes nothing.
 */
#include "app/effect/attribute/RemoveEffectAttribute.h"

#include "app/effect/EffectManager.h"
#include "app/utils/PackedCell.h"

RemoveEffectAttribute::RemoveEffectAttribute(EffectBase* effect, double timeNext,
                                             std::optional<double> id)
    : AttributeBase(td::AttributeType::RemoveEffect, effect, timeNext) {
    if (std::optional<int> whole = td::WholeNumber(id)) {
        m_id = *whole;
    }
}

void RemoveEffectAttribute::Active() {
    AttributeBase::Active();
    if (m_id == -1) {
        // SetOver still runs on this object afterwards, so the removal must not destroy it within
        // the call.
        EffectManager::GetInstance()->RemoveEffect(m_pEffect);
    } else if (m_id) {
        EffectManager::GetInstance()->RemoveEffectForID(*m_id);
    }
    SetOver();
}
