// A binding of the current enemy: the caster wraps it, the wrapped unit is hidden and killed,
// and monsters of the enemy side rise around where it stood, walking on along the caster's
// route. The steps run on the battle map and find the units again by tag.
#pragma once

#include "app/actor/skill/SkillBase.h"

#include <optional>

class BandageTwine : public SkillBase {
public:
    /// The monster raised when the record names none, and the count when it names none.
    static constexpr int kDefaultMonster = 6010;
    static constexpr int kDefaultCount = 1;
    /// The entering effect of the raised monsters.
    static constexpr int kRaiseEffect = 17;
    /// How far from the wrapped unit's place the monsters rise, in pixels.
    static constexpr double kRaiseDistance = 30;
    static constexpr int kSound = 316;

    /// Reads the monster id and count ("id#count") from the record's custom_data.
    BandageTwine(ActorBase* owner, int id, SkillInfo record);

    bool Execute(std::function<void()> endCallback = {}) override;
    /// The current enemy is a monster or soldier, attackable and not invulnerable.
    bool IsTriggered() override;

    int GetMonsterId() const { return m_iMonsterID; }
    int GetMonsterNum() const { return m_iMonsterNum; }
    std::optional<int> GetTargetTag() const { return m_iTargetTag; }

private:
    /// Hides the wrapped unit and takes its whole HP; a unit that survives shows again.
    void Strangle(int tag) const;
    void RaiseMonsters(const engine::Vec2& place) const;

    int m_iMonsterID = kDefaultMonster;
    int m_iMonsterNum = kDefaultCount;
    std::optional<int> m_iTargetTag;
};
