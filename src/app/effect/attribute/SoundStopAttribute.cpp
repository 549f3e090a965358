/*
 * Silences the loop held by the effect, if there is one, and ends at once.
 */
#include "app/effect/attribute/SoundStopAttribute.h"

#include "app/effect/EffectBase.h"
#include "app/utils/SoundUtil.h"

SoundStopAttribute::SoundStopAttribute(EffectBase* effect, double timeNext)
    : AttributeBase(td::AttributeType::Attack, effect, timeNext) {}

void SoundStopAttribute::Active() {
    AttributeBase::Active();
    if (std::optional<engine::AudioHandle> held = m_pEffect->GetSound()) {
        G_SoundUtil().StopSound(*held);
        // Emptied so that the stopped handle is not taken for a held loop later.
        m_pEffect->SetSound(std::nullopt);
    }
    SetOver();
}
