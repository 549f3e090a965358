// Plays a sound once, or looping: a looping sound takes the effect's sound slot, stopping the
// loop that held it, and stops when its attribute goes with the effect's chain (the effect
// leaving the map, its chain replaced). It reports as an Attack.
#pragma once

#include "app/effect/AttributeBase.h"
#include "engine/audio/AudioBackend.h"

#include <optional>

class SoundPlayAttribute : public AttributeBase {
public:
    SoundPlayAttribute(EffectBase* effect, double timeNext, std::optional<double> sound, bool loop);
    ~SoundPlayAttribute() override;
    void Active() override;

protected:
    std::optional<int> m_sound;
    bool m_loop;
    engine::AudioHandle m_handle = engine::kNoAudio;  ///< the loop this attribute started
};
