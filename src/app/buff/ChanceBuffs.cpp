/*
 * Reads what the chance buffs need from their record: the odds from value 1, the buff ids from the
 * custom data.
 */
#include "app/buff/ChanceBuffs.h"

#include "app/GameDataManager.h"

bool RollBuffChance(const BuffBase& buff) {
    return GameDataManager::GetInstance()->GetRandom().nextInt(1, 100) <= buff.GetValue();
}

LinkageBuff::LinkageBuff(ActorBase* actor, const BuffInfo& info,
                         std::function<void()> callBackFunc)
    : BuffBase(actor, info, std::move(callBackFunc)) {
    for (const std::optional<int>& id : info.custom_data) {
        if (id) {
            m_vTriggerBuffId.push_back(*id);
        }
    }
}

// Without value 2 in the record the skill id is 0.
int SkillBuff::GetTriggerSkillId() const {
    return int(GetValue(2).value_or(0));
}
