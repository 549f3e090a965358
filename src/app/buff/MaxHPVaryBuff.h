// Keeps the current hit points in step with a max-HP buff: the unit's GetMaxHp counts the held
// buffs of the two types; this class scales the current HP by the same fraction when the buff
// is held, and brings it down to the maximum again when a raise leaves.
#pragma once

#include "app/buff/BuffBase.h"

class MaxHPVaryBuff : public BuffBase {
public:
    using BuffBase::BuffBase;
    /// The buff is held: the max HP already counts it.
    void DidEnter() override;
    /// The buff is no longer held: the max HP no longer counts it.
    void OnExit() override;
};
