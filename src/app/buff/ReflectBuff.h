// Reflection and damage-taken buffs: their numbers are read by the unit's reflection and the
// damage formula; this class shows the feedback each time one takes effect: a work effect (one
// at a time) and the battle word "ref", or "block" for a damage-taken buff that lowers damage.
#pragma once

#include "app/buff/BuffBase.h"

class ReflectBuff : public BuffBase {
public:
    using BuffBase::BuffBase;
    void OnWork() override;

private:
    bool m_bIsPlaying = false;  ///< a work effect of this buff is on the scene
};
