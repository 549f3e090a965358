// Stealth while the unit is neither fighting nor disabled: its buffs (the hiding) and a fade to
// 40 % opacity; entering the attack, trapped, dead or hex state ends them and fades it back.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillSteps.h"

#include <optional>

class SneakPassive : public SkillBase {
public:
    /// Opacity of the stealthy unit's figure, and the fade's seconds.
    static constexpr uint8_t kStealthOpacity = 102;
    static constexpr float kFadeSeconds = 1;

    using SkillBase::SkillBase;

    void Active() override { m_bActive = true; }
    void Inactive() override;
    void Update(float dt) override;
    /// Stealth is allowed unless the unit attacks, is trapped, dead or hexed.
    static bool CheckCanBeStealthy(std::optional<td::StateType> state);
    void BeStealthy();
    void BeNotStealthy();
    bool IsStealthy() const { return m_bStealthy; }

private:
    void _Fade(uint8_t opacity);

    skillsteps::HeldBuffs m_buffs;
    bool m_bActive = false;
    bool m_bStealthy = false;
};
