/*
 * Copies the caster's own record, cuts it down to a weaker one and has the actor manager create
 * the unit from it. The record is finished before CreateActor receives it, skills chosen by
 * _filterSkill included.
 */
#include "app/actor/skill/SummonShadow.h"

#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/utils/PackedCell.h"

void SummonShadow::DoSummon() {
    Actor* caster = GetUnit();
    if (!caster) {
        return;
    }
    // A copy, so the changes below leave the hero's own record alone; 1000 maximum hit points give
    // the shadow 500.
    ActorData record = caster->GetData();
    record.property[td::Property::HP].value = caster->GetMaxHp() * 0.5;
    record.skill = _filterSkill(caster->GetData().skill);
    std::vector<std::optional<double>> numbers = td::ParseNumberFields(m_pData.custom_data);
    record.life = numbers.empty() ? std::nullopt : numbers.front();
    record.summonerTag = caster->getTag();
    auto shadow = std::dynamic_pointer_cast<Actor>(ActorManager::GetInstance()->CreateActor(
        td::ActorType::SummonUnit, record.id, IsEnemySide(), &record));
    if (!shadow) {
        return;
    }
    shadow->SetEnterEffect(kEnterEffect);
    PlaceSummoned(shadow, GetSkillPos());
    shadow->SetColor(engine::Color3B::BLACK);
}

td::IdList SummonShadow::_filterSkill(const td::IdList& skillIds) {
    td::IdList skills = {kTauntSkill, kDeathSkill};
    const SkillInfoManager* table = SkillInfoManager::GetInstance();
    // Ids 0, 12 (not normal), 15 and 16 (both normal) give the taunt, the death passive and 15:
    // the first match ends the search.
    for (const std::optional<int>& id : skillIds) {
        if (!id || *id == 0) {
            continue;
        }
        std::optional<SkillInfo> info = table->GetInfo(*id);
        if (info && info->type == td::SkillType::Normal) {
            skills.push_back(*id);
            break;
        }
    }
    return skills;
}
