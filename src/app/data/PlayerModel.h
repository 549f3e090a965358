// What the static-data rules read of the player's state and ask the player model to do: the
// army tables, item counts and wealth, the guild-skill boosts. The player model implements it
// and installs itself with SetPlayerModel; tests install a fake.
#pragma once

#include "app/data/ArmyData.h"
#include "app/data/BoostData.h"
#include "app/data/UserDetail.h"

#include <cstdint>
#include <map>

class PlayerModel {
public:
    virtual ~PlayerModel() = default;

    virtual const std::map<int64_t, HeroData>& GetHeroData() const = 0;      ///< by unique id
    virtual const std::map<int64_t, SkillData>& GetSkillLib() const = 0;     ///< by unique id
    virtual const std::map<int, SoldierData>& GetSoldierData() const = 0;    ///< by role id
    virtual const std::map<int64_t, WeaponData>& GetWeaponData() const = 0;  ///< by unique id
    virtual const std::map<int64_t, GemData>& GetGemData() const = 0;        ///< by unique id
    virtual int GetGold() const = 0;
    virtual int GetExp() const = 0;  ///< base-camp experience, the hero upgrade resource
    virtual int GetBaseCampLevel() const = 0;
    /// How many of an item the player holds.
    virtual int GetItemNum(int itemId) const = 0;
    /// A copy of the account record.
    virtual UserDetail GetUserDetail() const = 0;
    /// The player's own guild-skill boosts.
    virtual const BoostData& GetBoostData() const = 0;
    /// Levels of the player's guild skills that the guild skill table holds, by skill id.
    virtual std::map<int, int> GetGuildSkillLevels() const = 0;
    /// The attack bonus of the military rank the player's reputation reaches.
    virtual double GetRankAtkIncrease() const = 0;

    /// Files a soldier record (made again with MakeSoldierData) and recomputes the total power.
    virtual void UpdateSoldierData(const SoldierData& data) = 0;
    /// Files a weapon record (made again with MakeWeaponData) and recomputes the total power.
    virtual void UpdateWeaponData(const WeaponData& data) = 0;
};

/// The player model the rules read; nothing until one is installed.
PlayerModel* GetPlayerModel();
/// Installs the player model (nullptr removes it).
void SetPlayerModel(PlayerModel* model);
