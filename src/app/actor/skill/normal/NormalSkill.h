// The normal attack: the blow of the base skill on every "hit" event and its projectile on
// every "shoot" event, which a target can dodge.
#pragma once

#include "app/actor/skill/SkillBase.h"

class NormalSkill : public SkillBase {
public:
    using SkillBase::SkillBase;

    bool IsMustHit() const override { return false; }
};
