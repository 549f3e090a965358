// Plays a sound; a looping one goes into the effect's sound slot. It reports the type Attack.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>

class SoundPlayAttribute : public AttributeBase {
public:
    SoundPlayAttribute(EffectBase* effect, double timeNext, std::optional<double> sound, bool loop);
    void Update(float dt) override;

protected:
    std::optional<double> m_sound;
    bool m_loop;
};
