// Buffs that act by chance when their readers roll them: the linkage buffs hand out the buffs
// of their list (to the holder when hurt, to the target of a normal attack, to the attacker),
// the skill buff casts a skill on a normal attack.
#pragma once

#include "app/buff/BuffBase.h"

#include <vector>

/// Rolls 1..100 on the battle's random source: true when at most value 1 (100 always, 0 never).
bool RollBuffChance(const BuffBase& buff);

class LinkageBuff : public BuffBase {
public:
    LinkageBuff(ActorBase* actor, const BuffInfo& info, std::function<void()> callBackFunc);
    bool IsTriggered() override { return RollBuffChance(*this); }
    std::vector<int> GetTriggerBuffId() const override { return m_vTriggerBuffId; }

private:
    std::vector<int> m_vTriggerBuffId;
};

class SkillBuff : public BuffBase {
public:
    using BuffBase::BuffBase;
    bool IsTriggered() override { return RollBuffChance(*this); }
    /// Value 2: the skill to cast.
    int GetTriggerSkillId() const override;
};
