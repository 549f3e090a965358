// The growth manager: soldier growth ("Config/role.csv"), weapons ("Config/weapon.csv") and gems
// ("Config/gem.csv"); completes the server's army records, computes a hero's final battle record
// and the power ratings, mirrors confirmed level-ups and evolutions, builds the training army
// and sends the battle line-up.
#pragma once

#include "app/data/ArmyData.h"
#include "app/info/InfoManager.h"
#include "app/info/InfoTypes.h"
#include "app/utils/FormulaLinks.h"
#include "app/utils/constants/ServerEnums.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BoostData;

class StrongInfoManager : public InfoManager<StrongInfoManager> {
public:
    /// Reads "Config/role.csv", "Config/weapon.csv", "Config/gem.csv".
    void Init();

    /// The shared growth record of a role, or null.
    const SoldierStrongInfo* GetSoldierStrongInfo(int id) const;
    /// A copy of the weapon, or nothing.
    std::optional<WeaponInfo> GetWeaponInfo(int weaponId) const;
    /// The shared table of all weapons.
    const std::map<int, WeaponInfo>& GetWeaponInfo() const { return m_weaponInfos; }
    /// A copy of the gem, or nothing.
    std::optional<GemInfo> GetGemInfo(int gemId) const;
    /// The shared table of all gems.
    const std::map<int, GemInfo>& GetGemInfo() const { return m_gemInfos; }

    /// The server's hero record completed: gems, quality, the hero's record grown to its level
    /// with the hero boosts of its career. Nothing for a hero id not in the table.
    std::optional<HeroData> MakeHeroData(HeroData data, const BoostData& boostData) const;
    /// The server's soldier record completed: quality, the role's record grown to its star and
    /// level with boosts and rank bonus, and its upgraded skills. Nothing for an unknown role.
    std::optional<SoldierData> MakeSoldierData(SoldierData data, const BoostData& boostData) const;
    /// The server's weapon record completed; nothing (and a developer message) for an unknown
    /// weapon id.
    std::optional<WeaponData> MakeWeaponData(WeaponData data) const;
    /// The server's gem record completed; nothing (and a developer message) for an unknown gem.
    std::optional<GemData> MakeGemData(GemData data) const;
    /// Recomputes `property` from the weapon's level and the maps of its star.
    void SaveWeaponAttr(WeaponData& weaponData) const;

    /// The hero's final record for battle and display, with the given weapons (by unique id),
    /// skill library and gems.
    HeroInfo GetHeroFinalInfo(const HeroData& heroData,
                              const std::map<int64_t, WeaponData>& weaponsData,
                              const std::map<int64_t, SkillData>& skillLib,
                              const std::map<int64_t, GemData>& gemsData) const;
    /// The same with the player's own weapons, library and gems.
    HeroInfo GetHeroFinalInfo(const HeroData& heroData) const;
    /// The power of one of the player's heroes.
    double CalculateHeroPower(const HeroData& heroData) const;
    /// The player's total power.
    int CalculationTotalPower() const;

    /// The player's heroes in the line-up, by line-up slot.
    std::map<int, const HeroData*> GetBattleHeros() const;
    /// Sends the campaign line-up (hero config ids in line-up order); no reply handler.
    void SendBattleHeroRequest(const std::vector<int>& heroIds) const;

    /// Files a new soldier at star 1, level 1, experience 0, skill level 1.
    void UnlockSoldier(int id) const;
    /// Applies a confirmed evolution (at the level cap) or level-up to the player's soldier.
    void UpdateSoldierData(int id, std::optional<int> totalExp) const;
    /// Raises the soldier's skill level by one.
    void UpdateSoldierSkill(int id) const;
    /// Applies a confirmed evolution (at the level cap) or level-up to the player's weapon; the
    /// fed experience keeps its fractions until the levels are taken.
    void UpdateWeaponData(int64_t id, std::optional<double> totalExp) const;

    /// The one hero of the training battle.
    std::vector<HeroData> GetGuideHeros() const;
    /// Every role at its top star, by role id: the soldiers of the training battle.
    std::map<int, SoldierData> GetGuideSoldiers() const;
    /// Whether the hero (unique id) may level up, and why not.
    std::pair<bool, td::ErrorCode> IsEnableHeroStrong(int64_t id) const;

private:
    friend class GameControlSingleton<StrongInfoManager, td::GameControlType::ExitGame>;
    StrongInfoManager();  ///< reads the tables; only GetInstance builds one

    /// How the shared formulas (GetItemInfo) reach the weapon and gem records: copies.
    class FormulaLookup : public td::StrongInfoLookup {
    public:
        explicit FormulaLookup(const StrongInfoManager& owner) : m_owner(owner) {}
        std::shared_ptr<const WeaponInfo> GetWeaponInfo(int id) const override;
        std::shared_ptr<const GemInfo> GetGemInfo(int id) const override;

    private:
        const StrongInfoManager& m_owner;
    };
    FormulaLookup m_formulaLookup{*this};

    std::map<int, SoldierStrongInfo> m_soldierStrongInfos;
    std::map<int, WeaponInfo> m_weaponInfos;
    std::map<int, GemInfo> m_gemInfos;
};
