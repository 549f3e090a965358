/*
 * Starts a sound and ends at once, while a loop plays on until it is stopped through its handle.
 */
#include "app/effect/attribute/SoundPlayAttribute.h"

#include "app/effect/EffectBase.h"
#include "app/utils/PackedCell.h"
#include "app/utils/SoundUtil.h"

SoundPlayAttribute::SoundPlayAttribute(EffectBase* effect, double timeNext,
                                       std::optional<double> sound, bool loop)
    : AttributeBase(td::AttributeType::Attack, effect, timeNext), m_loop(loop) {
    if (std::optional<int> whole = td::WholeNumber(sound)) {
        m_sound = *whole;
    }
}

SoundPlayAttribute::~SoundPlayAttribute() {
    // Stopping a loop that has been stopped already does nothing.
    if (m_handle != engine::kNoAudio) {
        G_SoundUtil().StopSound(m_handle);
    }
}

void SoundPlayAttribute::Active() {
    AttributeBase::Active();
    const engine::AudioHandle handle = G_SoundUtil().PlaySound(m_sound, m_loop);
    if (m_loop) {
        // The old loop is stopped before its handle in the slot is overwritten.
        if (std::optional<engine::AudioHandle> held = m_pEffect->GetSound()) {
            G_SoundUtil().StopSound(*held);
        }
        m_pEffect->SetSound(handle);
        // Kept apart from the slot, which another attribute may take over later: the destructor
        // must stop only the loop started here.
        m_handle = handle;
    }
    SetOver();
}
