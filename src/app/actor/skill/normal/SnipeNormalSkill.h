// The sniper's normal attack: the aimed shot "fire_01" to "fire_05" that points at its enemy.
#pragma once

#include "app/actor/skill/normal/NormalSkill.h"

class SnipeNormalSkill : public NormalSkill {
public:
    using NormalSkill::NormalSkill;

    bool Execute(std::function<void()> endCallback = {}) override;
};
