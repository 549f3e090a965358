// The unit tables (heroes, monsters, soldier roles, barracks, towers) and the soldier unlock and
// evolve checks. Battle units, barracks, placement, codex and the hero and unit dialogs read it.
#pragma once

#include "app/info/InfoManager.h"
#include "app/info/InfoTypes.h"
#include "app/utils/constants/ServerEnums.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

class ActorInfoManager : public InfoManager<ActorInfoManager> {
public:
    /// Reads "Config/hero.csv", "monster.csv", "role_detail.csv", "camp.csv" and "tower.csv".
    void Init();

    // Every record getter hands out a copy: battle code scales and grows its own copies.
    std::optional<HeroInfo> GetHeroInfo(int id) const;
    std::map<int, HeroInfo> GetHeroInfos() const;
    std::optional<MonsterInfo> GetMonsterInfo(int id) const;
    std::map<int, MonsterInfo> GetMonsterInfos() const;
    std::optional<SoldierInfo> GetSoldierInfo(int id) const;
    std::map<int, SoldierInfo> GetSoldierInfos() const;
    std::optional<CampInfo> GetCampInfo(int id) const;
    std::optional<TowerInfo> GetTowerInfo(int id) const;

    /// True when the player owns the role.
    bool IsRoleUnlock(int roleId) const;
    /// True when the player owns the camp's level-1 soldier; false for an unknown camp.
    bool IsCampUnlock(int campId) const;
    /// True when the player owns the prerequisite soldier at the level asked and holds every
    /// item of the role's unlock condition. False for a role without a condition.
    bool IsRoleCanUnlock(int roleId) const;
    /// Whether the owned soldier can gain a star; SUCCESS with true. The material check comes
    /// before the star and level checks.
    std::pair<bool, td::ErrorCode> IsRoleCanEvo(int roleId) const;

    std::vector<int> GetUnlockedRoleIds() const;
    int GetUnlockedRoleCnt() const;
    std::vector<int> GetAllRoleIds() const;
    int GetAllRoleCnt() const;

private:
    friend class GameControlSingleton<ActorInfoManager, td::GameControlType::ExitGame>;
    ActorInfoManager();  ///< reads the tables; only GetInstance builds one

    std::map<int, HeroInfo> m_heroInfos;
    std::map<int, MonsterInfo> m_monsterInfos;
    std::map<int, SoldierInfo> m_soldierInfos;
    std::map<int, CampInfo> m_campInfos;
    std::map<int, TowerInfo> m_towerInfos;
};
