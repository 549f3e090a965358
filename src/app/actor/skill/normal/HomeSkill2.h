// The tower's shot (skill 61): a launch flash and a projectile at the tower's enemy, and the
// end at once. No animation of the owner and no cool-down restart: the building's attack
// interval alone sets the rate; the projectile deals its own entry's damage.
#pragma once

#include "app/actor/skill/SkillBase.h"

class HomeSkill2 : public SkillBase {
public:
    using SkillBase::SkillBase;

    bool Execute(std::function<void()> endCallback = {}) override;
    /// Buildings do not strike on animation events.
    void Hit() override {}
    void Shoot() override {}
};
