// The guild manager: guild buildings ("Config/league.csv"), guild skills
// ("Config/league_skill.csv"), donation rates ("Config/league_donate.csv"), guild bosses
// ("Config/league_boss.csv") and the rank rewards of a guild-boss fight ("Config/boss_award.csv").
#pragma once

#include "app/info/InfoManager.h"
#include "app/utils/PackedCell.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

/// A row of "Config/league.csv": one guild building.
struct BuildingInfo {
    int id = 0;
    std::optional<engine::Vec2> pos;
    std::vector<std::optional<double>> donate;  ///< the first three numbers of the cell
    td::IdList need;
    td::IdList skills;
    std::string name;  ///< display text
};

/// A row of "Config/league_skill.csv": one guild skill.
struct GuildSkillInfo {
    int id = 0;
    /// Contribution costs by level (entry k + 1 raises level k to k + 1); nothing for an empty
    /// cell.
    std::optional<td::IdList> need;
    std::optional<int> type;            ///< td::BoostType
    td::IdList type_param;              ///< what is boosted (empty when the cell is)
    std::optional<double> growth_rate;  ///< boost per level
    std::string desc;                   ///< display text
};

/// A row of "Config/league_donate.csv".
struct ExchangeRateInfo {
    int id = 0;                      ///< item id
    std::optional<double> exchange;  ///< contribution per unit
};

/// A row of "Config/boss_award.csv": the rewards of one rank band.
struct BossAwardInfo {
    int id = 0;
    std::optional<td::Range> level;  ///< lowest and highest rank
    std::vector<td::ItemEntry> award;
};

class GuildInfoManager : public InfoManager<GuildInfoManager> {
public:
    void Init();

    const BuildingInfo* GetBuildingInfo(int id) const;
    const GuildSkillInfo* GetSkillInfo(int id) const;
    const std::map<int, GuildSkillInfo>& GetSkillInfo() const { return m_skills; }
    /// Contribution per unit of an item; 0 for an item without row.
    double GetExchangeRate(int itemId) const;
    /// The boss row as read, or null.
    const engine::Value* GetBossInfo(int id) const;
    /// The first band from id 1 upwards (stopping at a gap) that holds the rank, or null.
    const BossAwardInfo* GetBossAwardInfo(int rank) const;
    const std::map<int, BossAwardInfo>& GetBossAwardInfo() const { return m_bossAwards; }

private:
    friend class GameControlSingleton<GuildInfoManager, td::GameControlType::ExitGame>;
    GuildInfoManager();  ///< reads the tables; only GetInstance builds one

    std::map<int, BuildingInfo> m_buildings;
    std::map<int, GuildSkillInfo> m_skills;
    std::map<int, ExchangeRateInfo> m_rates;
    std::map<int, engine::Value> m_bosses;
    std::map<int, BossAwardInfo> m_bossAwards;
};
