// The base-camp manager: base-camp levels ("Config/base.csv"), the arena shop
// ("Config/arena_shop.csv") and the open conditions of the menu modules ("Config/open.csv"),
// with the base-camp upgrade checks.
#pragma once

#include "app/info/InfoManager.h"
#include "app/utils/FormulaLinks.h"
#include "app/utils/PackedCell.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/base/Value.h"

#include <map>
#include <optional>
#include <utility>

/// A row of "Config/base.csv": one base-camp level (also a level of the two base skills).
struct BaseInfo {
    int id = 0;                 ///< level
    std::optional<double> exp;  ///< experience to rise to the next level
    std::optional<double> vit;  ///< stamina cap at this level
    std::optional<double> hp;   ///< own base building in battle
    std::optional<double> attack;
    std::optional<double> def;
    std::optional<double> attack_speed;
    std::optional<double> init_force;          ///< starting force at this mission base-skill level
    std::optional<double> arena_resource_max;  ///< starting force at this arena base-skill level
    std::optional<double> skill_cost;          ///< gold to raise a base skill to this level
    td::IdList next_level_unlock;
};

/// A row of "Config/open.csv": the condition of one menu module (keyed by its UIModule id).
struct OpenInfo {
    std::optional<int> baseLevel;  ///< base camp at this level or higher
    std::optional<int> missionId;  ///< this mission won
};

class BaseInfoManager : public InfoManager<BaseInfoManager>, public td::BaseInfoLookup {
public:
    void Init();

    /// The level's row, or null above the top level.
    const BaseInfo* GetBaseInfo(int id) const;
    /// The gold a base skill's step from `level` to the next costs: the `skill_cost` of the
    /// level's own row; nothing without that row. The one price of the dialog, the hints and
    /// the server.
    std::optional<int> GetBaseSkillCost(int level) const;
    /// The module's condition, or null when the module has none.
    const OpenInfo* GetOpenInfo(int id) const;
    /// True when there is no row for the next level.
    bool checkBaseCampHasFullLevel(int campLevel) const;
    /// (false, LEVEL_MAX) at the top, (false, EXP_NOT_ENOUGH) short of experience, else success.
    std::pair<bool, td::ErrorCode> checkBaseCampCanUpgrade(int campLevel) const;
    /// Queues the base-camp upgrade request.
    void sendBaseCmpUpgradeRequest() const;
    /// The arena shop rows as read.
    const std::map<int, engine::Value>& GetArenashopInfos() const { return m_arenaShop; }
    const engine::Value* GetArenashopInfo(int id) const;

    std::optional<double> GetBaseExp(int level) const override;

private:
    friend class GameControlSingleton<BaseInfoManager, td::GameControlType::ExitGame>;
    BaseInfoManager();  ///< reads the tables; only GetInstance builds one

    std::map<int, BaseInfo> m_bases;
    std::map<int, engine::Value> m_arenaShop;
    std::map<int, OpenInfo> m_open;
};
