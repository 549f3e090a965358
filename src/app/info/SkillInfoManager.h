// The skill definitions ("Config/skill.csv") with the per-level overrides of soldier skills
// ("Config/skill_soldier.csv") and the per-star overrides, costs and books of hero skills
// ("Config/skill_hero.csv"); makes the records of the player's skill library.
#pragma once

#include "app/data/ArmyData.h"
#include "app/info/InfoManager.h"
#include "app/info/InfoTypes.h"
#include "app/utils/constants/BattleEnums.h"

#include "pb/SkillProto.pb.h"

#include <map>
#include <optional>
#include <vector>

class BoostData;

class SkillInfoManager : public InfoManager<SkillInfoManager> {
public:
    /// Reads "Config/skill.csv", "Config/skill_soldier.csv", "Config/skill_hero.csv".
    void Init();

    /// A copy of the skill, or nothing.
    std::optional<SkillInfo> GetInfo(int id) const;
    /// The shared soldier-skill overrides, or null.
    const SoldierSkillInfo* GetSoldierSkillInfo(int id) const;
    /// The shared hero-skill record, or null.
    const HeroSkillInfo* GetHeroSkillInfo(int id) const;
    /// The shared table of all hero skills.
    const std::map<int, HeroSkillInfo>& GetHeroSkillInfo() const { return m_heroSkillInfos; }
    /// The skill a book teaches, or null when the item is no skill book.
    const ItemSkillInfo* GetItemSkillInfo(int itemId) const;
    /// Every skill book.
    const std::map<int, ItemSkillInfo>& GetItemSkillInfo() const { return m_itemSkillInfos; }

    /// A library record from the server's skill record. `bNotSelf`: a preview or an opponent's
    /// skill, whose book counts are not read. `boostData`: the owner's guild boosts, if any.
    /// Nothing (and a developer message) for a skill missing from either table.
    std::optional<SkillData> MakeSkillData(const korvat::SkillProto& skillProto, bool bNotSelf,
                                           const BoostData* boostData) const;
    /// A copy of the skill with the overrides of `skillLevel` (soldier skill level or hero skill
    /// star) applied; nothing for an unknown skill.
    std::optional<SkillInfo> GetFinalSkillInfo(int skillId, int skillLevel,
                                               td::ActorType actorType) const;

    /// The library's skills of the kind (true active, false passive, nothing both) that no hero
    /// has in a slot of that kind, in no fixed order.
    std::vector<SkillData> GetIdleHeroSkill(std::optional<bool> bActive) const;
    /// The library's skills of the kind.
    std::vector<SkillData> GetLearnSkills(std::optional<bool> bActive) const;
    /// Hero-skill ids of the kind that the library holds no record of.
    std::vector<int> GetNotLearnSkills(std::optional<bool> bActive) const;
    /// True for nothing; for true, whether `type` is an active hero skill; for false, whether
    /// it is a passive one.
    static bool CheckSkillType(std::optional<bool> bActive, td::SkillType type);

private:
    friend class GameControlSingleton<SkillInfoManager, td::GameControlType::ExitGame>;
    SkillInfoManager();  ///< reads the tables; only GetInstance builds one

    std::optional<td::SkillType> TypeOf(int skillId) const;

    std::map<int, SkillInfo> m_infos;
    std::map<int, SoldierSkillInfo> m_soldierSkillInfos;
    std::map<int, HeroSkillInfo> m_heroSkillInfos;
    std::map<int, ItemSkillInfo> m_itemSkillInfos;
};
