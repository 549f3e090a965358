#include "app/effect/attribute/SoundStopAttribute.h"

SoundStopAttribute::SoundStopAttribute(EffectBase* effect, double timeNext)
    : AttributeBase(td::AttributeType::Attack, effect, timeNext) {}

void SoundStopAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
