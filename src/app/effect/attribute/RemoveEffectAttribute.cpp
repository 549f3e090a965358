#include "app/effect/attribute/RemoveEffectAttribute.h"

#include "app/effect/EffectManager.h"

RemoveEffectAttribute::RemoveEffectAttribute(EffectBase* effect, double timeNext,
                                             std::optional<double> id)
    : AttributeBase(td::AttributeType::RemoveEffect, effect, timeNext) {
    if (id) {
        m_id = int(*id);
    }
}

void RemoveEffectAttribute::Active() {
    AttributeBase::Active();
    if (m_id == -1) {
        EffectManager::GetInstance()->RemoveEffect(m_pEffect);
    } else if (m_id) {
        EffectManager::GetInstance()->RemoveEffectForID(*m_id);
    }
    SetOver();
}
