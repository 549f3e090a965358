// A chop of two kinds: with an opponent within reach it releases an area blast that carries the
// skill's damage; with opponents only in view it sends one projectile of its own at the last of
// them. Bases and towers count for neither.
#pragma once

#include "app/actor/skill/SkillBase.h"

#include <optional>

class CrossChop : public SkillBase {
public:
    enum class AttackType { Range = 0, Seckill = 1 };

    CrossChop(ActorBase* owner, int id, SkillInfo record);

    /// Plays the first animation for the area kind, the second for the projectile kind.
    bool Execute(std::function<void()> endCallback = {}) override;
    /// Chooses the kind and, for the projectile, the target.
    bool IsTriggered() override;
    /// Releases the area blast or the projectile of the kind chosen last.
    void Shoot() override;

    std::optional<AttackType> GetAttackType() const { return m_eAttackType; }
    std::optional<int> GetTargetTag() const { return m_iTargetTag; }

private:
    std::optional<AttackType> m_eAttackType;  ///< none before the first successful test
    double m_iViewSQ = 0;                     ///< the caster's view range, squared
    std::optional<int> m_iTargetTag;          ///< the projectile's target
};
