// The mark skills: a debuff (the record's first buff group) on one enemy, or two for the senior
// ids, chosen among the heroes, soldiers and monsters other than bosses in range; a target
// hexed or dead by the end of the cast is skipped. The cool-down restarts only when the cast
// treated a target. AngelSanction (the sheep) derives from it.
#pragma once

#include "app/actor/skill/SkillBase.h"

class DeadMark : public SkillBase {
public:
    DeadMark(ActorBase* owner, int id, SkillInfo record);

    /// Ready, and at least one target found (else closed for the check gap).
    bool IsTriggered() override;
    bool Execute(std::function<void()> endCallback = {}) override;
    /// Takes qualifying enemies of the other side, up to the target count.
    void FindTarget();
    /// Not the caster, attackable, a hero or soldier or a monster that is no boss, in range.
    virtual bool IsTarget(ActorBase* actor);
    int GetTargetCount() const { return m_iTargetCount; }

private:
    void _Mark();

    int m_iTargetCount;
};
