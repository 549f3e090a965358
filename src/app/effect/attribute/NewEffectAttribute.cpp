#include "app/effect/attribute/NewEffectAttribute.h"

NewEffectAttribute::NewEffectAttribute(EffectBase* effect, double timeNext,
                                       std::optional<double> newID, bool inherit,
                                       std::optional<double> zorder, std::optional<double> count)
    : AttributeBase(td::AttributeType::NewEffect, effect, timeNext),
      m_newID(newID),
      m_inherit(inherit),
      m_zorder(zorder),
      m_count(count) {}

void NewEffectAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
