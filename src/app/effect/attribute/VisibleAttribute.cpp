#include "app/effect/attribute/VisibleAttribute.h"

VisibleAttribute::VisibleAttribute(EffectBase* effect, double timeNext, bool visible)
    : AttributeBase(td::AttributeType::Visible, effect, timeNext), m_visible(visible) {}

void VisibleAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
