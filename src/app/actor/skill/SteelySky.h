// The airship: it flies over the skill point facing the way from the caster to the point and
// bombs the skill's damage area with the skill's ratio. It leaves no field.
#pragma once

#include "app/actor/skill/AreaSkill.h"

class SteelySky : public AreaSkill {
public:
    using AreaSkill::AreaSkill;

    bool Execute(std::function<void()> endCallback = {}) override;
};
