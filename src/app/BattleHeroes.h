// The heroes a battle brings: one record per hero of the player's line-up for the whole battle
// (its final values, its revive timer and the cool-down timers of its active skills), the choice
// of the hero that goes on the field, the creation of its unit, and the paid cool-down clear.
// The timers run for every hero, also while it is off the field, so a hero that comes back keeps
// its cool-downs. GameDataManager carries this part of the per-battle state.
#pragma once

#include "app/data/ArmyData.h"
#include "app/info/InfoTypes.h"
#include "engine/base/Types.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class Hero;

/// Seconds since an active skill was last cast, capped at BattleHeroes::kMaxTimer.
struct SkillTimer {
    double time = 0;
};
/// The skill timers of one hero, by skill id.
using SkillTimers = std::map<int, SkillTimer>;

/// One hero of the line-up.
struct BattleHeroData {
    int hid = 0;        ///< hero config id
    HeroInfo heroInfo;  ///< final values: weapons and gems added, skill list of its slots
    int level = 1;
    double rebornTime = 0;  ///< seconds until revived; 0 = alive and available
    double rebornCD = 0;    ///< the full revive time, level x 2
    /// One timer per active skill. The hero unit on the field shares this table (not a copy).
    std::shared_ptr<SkillTimers> skillCD = std::make_shared<SkillTimers>();
    std::vector<int> weaponSkills;  ///< skills of the attack and defence weapons, in that order
};

class BattleHeroes {
public:
    /// Upper bound of every hero timer, in seconds.
    static constexpr double kMaxTimer = 1000;

    /// Builds the records of the line-up positions 1, 2, ... up to the first empty one (records
    /// of an earlier call stay) and puts the first available hero on the field. Nothing when
    /// position 1 is empty.
    void InitHeros(const std::map<int, const HeroData*>& herosData);
    /// Chooses and creates the hero that goes on the field: the requested one when it is alive,
    /// else the first living record after the current position (wrapping around). False when
    /// none lives; the current position then names the record that revives soonest.
    bool AutoSelectHero();
    /// Creates the hero unit of the record at `index` (from 1) and makes it the current hero;
    /// the current position stays. The caller places the unit on the map.
    void SetCurHero(int index);
    /// The own-side unit under the hero tag, or null.
    Hero* GetCurHero() const;
    int GetCurHeroIndex() const { return m_iCurHeroIndex; }
    /// The record at the current position; null while none is chosen.
    BattleHeroData* GetCurHeroData();
    const BattleHeroData* GetCurHeroData() const;
    const std::vector<BattleHeroData>& GetHeros() const { return m_vHeros; }
    int GetHeroCount() const { return int(m_vHeros.size()); }
    /// Starts the current record's revive timer; nothing without a current record.
    void OnCurHeroDead();
    /// Makes the current hero's skill ready at once and counts the clear; nothing (and nothing
    /// counted) when the current record has no timer for the skill.
    void ClearSkillCD(int skillId);
    /// Requests the record at `index` for the next switch; ignored when there is none.
    void SetChangeHeroIndex(int index);
    std::optional<int> GetChangeHeroIndex() const { return m_iChangeHeroIndex; }
    void SetChangeHeroPos(std::optional<engine::Vec2> point) { m_pChangeHeroPos = point; }
    std::optional<engine::Vec2> GetChangeHeroPos() const { return m_pChangeHeroPos; }
    /// Cool-down clears bought in this battle.
    int GetClearCDTime() const { return m_iClearCDTime; }

protected:
    void ResetHeroes();
    /// The frame step of the skill and revive timers (not while the battle is paused).
    void UpdateHeroTimers(float dt);

private:
    BattleHeroData* _Record(int index);

    std::vector<BattleHeroData> m_vHeros;
    int m_iCurHeroIndex = 0;
    std::optional<int> m_iChangeHeroIndex;
    std::optional<engine::Vec2> m_pChangeHeroPos;
    int m_iClearCDTime = 0;
};
