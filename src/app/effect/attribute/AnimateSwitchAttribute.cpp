#include "app/effect/attribute/AnimateSwitchAttribute.h"

AnimateSwitchAttribute::AnimateSwitchAttribute(EffectBase* effect, double timeNext,
                                               const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::AnimSwitch, effect, timeNext), m_entry(entry) {}

void AnimateSwitchAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
