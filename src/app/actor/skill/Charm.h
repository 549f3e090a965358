// Turns opposing units to the caster's side with the record's first buff group (the charm
// buff). A monster charms its current enemy; a hero up to `custom_data` (1 without a number)
// plain soldiers and monsters within reach of the skill point.
#pragma once

#include "app/actor/skill/SkillBase.h"

class Charm : public SkillBase {
public:
    Charm(ActorBase* owner, int id, SkillInfo record);

    bool Execute(std::function<void()> endCallback = {}) override;
    std::vector<ActorBase*> FindTarget() const;
    /// A soldier or a plain monster other than the caster that can be attacked and buffed and
    /// is not charmed yet.
    bool CheckCanBeCharm(ActorBase* actor) const;

    int GetTargetCount() const { return m_targetCount; }

private:
    int m_targetCount = 1;
};
