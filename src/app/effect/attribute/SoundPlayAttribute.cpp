#include "app/effect/attribute/SoundPlayAttribute.h"

SoundPlayAttribute::SoundPlayAttribute(EffectBase* effect, double timeNext,
                                       std::optional<double> sound, bool loop)
    : AttributeBase(td::AttributeType::Attack, effect, timeNext), m_sound(sound), m_loop(loop) {}

void SoundPlayAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (m_bActive && !m_bOver) {
        SetOver();
    }
}
