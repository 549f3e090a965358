// The guild boss: it cycles through three forms, each with its own figure, skills and career,
// and its hit points live in the guild boss battle, which it tells of every change instead of
// changing its own.
#pragma once

#include "app/actor/Monster.h"

#include <functional>
#include <string>
#include <vector>

class GHBoss1 : public Monster {
public:
    enum class BossState { Saber = 1, Archor = 2, Caster = 3 };

    /// The figure, skill list and career of a form.
    struct Form {
        const char* skin;
        std::vector<int> skills;
        td::CareerType career;
    };
    static const Form& FormOf(BossState state);
    /// The figure shown while the boss changes form (it loops "animation").
    static constexpr const char* kTransformSkin = "renwu/GHboss_004";
    /// Seconds the change of form takes before the new form appears.
    static constexpr float kTransformTime = 2;

    /// Starts in the Saber form with the figure and skills of its monster record.
    using Monster::Monster;

    BossState GetBossState() const { return m_bossState; }
    /// The next form (after Caster, Saber again): the change figure at once, 2 s later the
    /// form's figure, skills and career, then "bianxing_02" once, whose end calls `callback`.
    void Transform(std::function<void()> callback) override;
    /// Empties the skill manager, adds every non-zero id and starts it again.
    void ResetSkill(const std::vector<int>& skills);
    /// The change after the buffs is reported (GUILD_BOSS_HP, clamped to what the HP could
    /// lose or gain) and returned; the boss's own HP never changes.
    td::HpChange ChangeHp(double delta, bool isIndirect, td::Damageable* attacker) override;

private:
    /// A new figure, sized and facing as the unit.
    void _ChangeSkin(const std::string& skin);

    BossState m_bossState = BossState::Saber;
};
