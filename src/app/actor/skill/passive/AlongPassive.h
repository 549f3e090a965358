// Buffs the unit holds while it is alone: no other actor of its side (bases and towers aside,
// the fallen included) stands within the skill's range.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillSteps.h"

class AlongPassive : public SkillBase {
public:
    using SkillBase::SkillBase;

    void Active() override { m_bActive = true; }
    void Inactive() override;
    void Update(float dt) override;
    /// True when no other actor of the unit's side but bases and towers is in range.
    bool CheckAlong() const;

private:
    skillsteps::HeldBuffs m_buffs;
    bool m_bActive = false;
};
