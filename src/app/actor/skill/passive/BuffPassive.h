// Buffs the unit holds for its whole life: given when the passive starts, ended when it stops.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillSteps.h"

class BuffPassive : public SkillBase {
public:
    using SkillBase::SkillBase;

    void Active() override;
    void Inactive() override;
    /// Nothing runs, not even the cool-down.
    void Update(float) override {}

private:
    skillsteps::HeldBuffs m_buffs;
};
