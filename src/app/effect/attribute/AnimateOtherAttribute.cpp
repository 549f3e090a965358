#include "app/effect/attribute/AnimateOtherAttribute.h"

AnimateOtherAttribute::AnimateOtherAttribute(EffectBase* effect, double timeNext,
                                             const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::Animate, effect, timeNext), m_entry(entry) {}

void AnimateOtherAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
