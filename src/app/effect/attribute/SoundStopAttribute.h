// Stops the looping sound that the effect started. It reports the type Attack.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

class SoundStopAttribute : public AttributeBase {
public:
    SoundStopAttribute(EffectBase* effect, double timeNext);
    void Update(float dt) override;
};
