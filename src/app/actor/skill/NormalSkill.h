// The normal attack: the blow of the base skill on every "hit" event.
#pragma once

#include "app/actor/skill/SkillBase.h"

class NormalSkill : public SkillBase {
public:
    using SkillBase::SkillBase;
};
