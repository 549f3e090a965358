/*
 * Loads the guild tables for buildings, skills, donation rates, bosses and boss rank rewards once
 * at construction, and answers lookups from the maps. Record getters return null for an unknown id
 * and otherwise a pointer that stays good until Init runs again.
 */
#include "app/info/GuildInfoManager.h"

GuildInfoManager::GuildInfoManager() {
    Init();
}

void GuildInfoManager::Init() {
    m_buildings.clear();
    m_skills.clear();
    m_rates.clear();
    m_bosses.clear();
    m_bossAwards.clear();
    info::ForEachRow("Config/league.csv", [&](const info::Row& row, int id) {
        std::vector<std::optional<double>> donate = td::ParseNumberFields(row.Text("donate"), "#");
        // Fixes the list at three entries, so indexes 0 to 2 exist for every building: "5#10"
        // becomes 5, 10 and an empty one, and a fourth number is cut off.
        donate.resize(3);
        m_buildings[id] = {id,
                           td::ParsePointStr(row.Text("pos")),
                           std::move(donate),
                           td::ParseIdListStr(row.Text("need")),
                           td::ParseIdListStr(row.Text("skills")),
                           row.Translated("name")};
    });
    info::ForEachRow("Config/league_skill.csv", [&](const info::Row& row, int id) {
        GuildSkillInfo skill;
        skill.id = id;
        std::string need = row.Text("need");
        // An empty cell skips the parse and leaves `need` at the default of a new GuildSkillInfo.
        if (!need.empty()) {
            skill.need = td::ParseIdListStr(need);
        }
        skill.type = row.Whole("type");
        skill.type_param = td::ParseIdListStr(row.Text("type_param"));
        skill.growth_rate = row.Number("growth_rate");
        skill.desc = row.Translated("desc");
        m_skills.insert_or_assign(m_skills.end(), id, std::move(skill));
    });
    info::ForEachRow("Config/league_donate.csv", [&](const info::Row& row, int id) {
        m_rates[id] = {id, row.Number("exchange")};
    });
    // Boss rows are kept as generic values instead of a struct, so readers pick the columns
    // themselves.
    info::ForEachRow("Config/league_boss.csv",
                     [&](const info::Row& row, int id) { m_bosses[id] = info::RowRecord(row); });
    info::ForEachRow("Config/boss_award.csv", [&](const info::Row& row, int id) {
        m_bossAwards[id] = {id, td::ParseRangeStr(row.Text("level")),
                            td::ParseItemList(row.Text("award"))};
    });
}

const BuildingInfo* GuildInfoManager::GetBuildingInfo(int id) const {
    auto it = m_buildings.find(id);
    return it == m_buildings.end() ? nullptr : &it->second;
}

const GuildSkillInfo* GuildInfoManager::GetSkillInfo(int id) const {
    auto it = m_skills.find(id);
    return it == m_skills.end() ? nullptr : &it->second;
}

// An unknown item and an empty rate cell both give 0, so the caller cannot tell them apart.
double GuildInfoManager::GetExchangeRate(int itemId) const {
    auto it = m_rates.find(itemId);
    return it == m_rates.end() ? 0 : it->second.exchange.value_or(0);
}

const engine::Value* GuildInfoManager::GetBossInfo(int id) const {
    auto it = m_bosses.find(id);
    return it == m_bosses.end() ? nullptr : &it->second;
}

// Tries the rows in id order from 1 and ends with null at the first missing id, so the ids must
// have no gap. If row 1 covers rank 1 and row 2 covers ranks 2 to 10, rank 5 skips row 1 and
// returns row 2. A row without a range never matches.
const BossAwardInfo* GuildInfoManager::GetBossAwardInfo(int rank) const {
    for (int id = 1;; ++id) {
        auto it = m_bossAwards.find(id);
        if (it == m_bossAwards.end()) {
            return nullptr;
        }
        if (it->second.level && it->second.level->Holds(rank)) {
            return &it->second;
        }
    }
}
