// The guild-skill boosts of one army (the player's, or an opponent's): per boost type the
// figures that learned guild skills raise. Unraised figures read as 0.
#pragma once

#include "app/utils/constants/BattleEnums.h"

#include <map>

/// A learned guild skill.
struct GuildSkillLevel {
    int id = 0;
    int level = 0;
};

class BoostData {
public:
    BoostData() = default;
    /// Builds the record from the learned skills (any order), keyed by guild-skill id.
    explicit BoostData(const std::map<int, GuildSkillLevel>& guildSkills);

    /// Sets the figure the skill raises to level x growth_rate of its guild-skill row. A skill
    /// without a row, a boost type or a growth rate sets nothing (logged).
    void UpdateData(const GuildSkillLevel& guildSkill);

    /// The value of a figure: for Soldier and Hero, key1 is the soldier kind (role id / 100) or
    /// the career and key2 the td::Property number; for Skill, key1 is the skill id; the other
    /// types take no key. 0 for anything not stored.
    double GetValue(td::BoostType type, int key1 = 0, int key2 = 0) const;

    /// Sets a figure (a later set replaces the value, it does not add to it).
    void SetValue(td::BoostType type, int key1, int key2, double value);

private:
    std::map<td::BoostType, std::map<int, std::map<int, double>>> m_values;  ///< [type][key1][key2]
};
