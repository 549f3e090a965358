// Stops the looping sound in the effect's sound slot and clears the slot. It reports as an
// Attack.
#pragma once

#include "app/effect/AttributeBase.h"

class SoundStopAttribute : public AttributeBase {
public:
    SoundStopAttribute(EffectBase* effect, double timeNext);
    void Active() override;
};
