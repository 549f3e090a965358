/*
 * Rolls once per direct blow: OnWork asks IsTriggered, then gives get_buff_id to the unit and the
 * first buff_id group to the attacker, if there is one.
 */
#include "app/actor/skill/passive/GetHurtPassive.h"

#include "app/actor/Actor.h"
#include "app/utils/PackedCell.h"

GetHurtPassive::GetHurtPassive(ActorBase* owner, int id, SkillInfo record)
    : SkillBase(owner, id, std::move(record)) {
    std::vector<std::optional<double>> fields = td::ParseNumberFields(m_pData.custom_data);
    if (fields.size() >= 2) {
        m_fChance = fields[0];
        m_fHpPercent = fields[1];
    }
}

bool GetHurtPassive::IsTriggered() {
    Actor* unit = GetUnit();
    if (!unit || !m_fChance || !m_fHpPercent) {
        return false;
    }
    // With 2000 maximum HP and a threshold of 30 the limit is 600, so 600 HP still passes and 601
    // does not.
    if (unit->GetCurHp() > unit->GetMaxHp() * *m_fHpPercent / 100) {
        return false;
    }
    return RandomInt(1, 100) <= *m_fChance;
}

void GetHurtPassive::OnWork(ActorBase* attacker) {
    if (!IsTriggered()) {
        return;
    }
    ShowSkillName();
    AddBuffs(GetUnit(), m_pData.get_buff_id);
    if (attacker && !m_pData.buff_id.empty()) {
        AddBuffs(attacker, m_pData.buff_id.front());
    }
}
