/*
 * Stores boost figures in a map of three levels and reads them back as 0 when any level is
 * missing. Reading and writing pass their keys through the same two tests, so a key the type
 * doesn't use becomes 0 on both sides and can't hide a figure.
 */
#include "app/data/BoostData.h"

#include "app/info/GuildInfoManager.h"
#include "engine/platform/Log.h"

namespace {

// Only Soldier, Hero and Skill figures are keyed; the others live under key 0.
bool usesKey1(td::BoostType type) {
    return type == td::BoostType::Soldier || type == td::BoostType::Hero ||
           type == td::BoostType::Skill;
}

bool usesKey2(td::BoostType type) {
    return type == td::BoostType::Soldier || type == td::BoostType::Hero;
}

}  // namespace

double BoostData::GetValue(td::BoostType type, int key1, int key2) const {
    auto byType = m_values.find(type);
    if (byType == m_values.end()) {
        return 0;
    }
    // Uses find because operator[] would insert an entry and can't be called in a const method.
    auto byKey1 = byType->second.find(usesKey1(type) ? key1 : 0);
    if (byKey1 == byType->second.end()) {
        return 0;
    }
    auto byKey2 = byKey1->second.find(usesKey2(type) ? key2 : 0);
    return byKey2 == byKey1->second.end() ? 0 : byKey2->second;
}

void BoostData::SetValue(td::BoostType type, int key1, int key2, double value) {
    m_values[type][usesKey1(type) ? key1 : 0][usesKey2(type) ? key2 : 0] = value;
}

BoostData::BoostData(const std::map<int, GuildSkillLevel>& guildSkills) {
    // Goes by ascending id; if two skills raise the same figure, the higher id's value stays.
    for (const auto& [id, skill] : guildSkills) {
        UpdateData(skill);
    }
}

void BoostData::UpdateData(const GuildSkillLevel& guildSkill) {
    const GuildSkillInfo* info = GuildInfoManager::GetInstance()->GetSkillInfo(guildSkill.id);
    if (info == nullptr || !info->type || !info->growth_rate) {
        engine::log::warn("guild skill {} has no boost row", guildSkill.id);
        return;
    }
    auto type = static_cast<td::BoostType>(*info->type);
    // The total for the level, not a step: level 3 at a rate of 0.5 gives 1.5, so a repeated call
    // doesn't add up.
    double value = guildSkill.level * *info->growth_rate;
    auto param = [&](std::size_t i) {
        // A parameter that is missing from the list or empty counts as key 0.
        return i < info->type_param.size() ? info->type_param[i].value_or(0) : 0;
    };
    SetValue(type, param(0), param(1), value);
}
