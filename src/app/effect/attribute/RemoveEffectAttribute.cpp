#include "app/effect/attribute/RemoveEffectAttribute.h"

RemoveEffectAttribute::RemoveEffectAttribute(EffectBase* effect, double timeNext,
                                             std::optional<double> id)
    : AttributeBase(td::AttributeType::RemoveEffect, effect, timeNext), m_id(id) {}

void RemoveEffectAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
