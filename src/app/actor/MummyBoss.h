// One of two paired mummies. Every direct blow on one also reaches the other; a mummy that falls
// farther than 200 px from its companion only feigns death and rises again with full HP 11 s
// later, one that falls within 200 px of it (or with no living companion) dies for real.
#pragma once

#include "app/actor/Monster.h"

#include <optional>

class EffectBase;
namespace native {
class SkeletonUnit;
}

class MummyBoss : public Monster {
public:
    /// Pixels within which a fallen mummy dies for real.
    static constexpr float DIE_DISTANCE = 200;
    /// The effect on the body while it feigns death, and when it comes.
    static constexpr int kFakeDeathEffect = 1011;
    static constexpr float kFakeDeathEffectDelay = 1;
    /// Seconds from the effect to the rebirth.
    static constexpr float kRebornDelay = 10;

    /// Pairs with the first boss of the enemy units registered so far that accepts it.
    explicit MummyBoss(const ActorData& record);

    /// Makes `unit` the companion and pairs it back; false for none, this boss, the current
    /// companion, and a boss that is no mummy (it could not pair back).
    bool MakeCompanions(ActorBase* unit);
    /// The companion while it is registered, else null.
    MummyBoss* GetCompanion() const;
    /// Up again from a feigned death: full HP, its state machine running again in Idle.
    void Reborn();
    /// Joined hands with the companion: an effect on each hand, grown by 1.2.
    void Combo();
    /// Hands apart again: the effects go, back to its size.
    void Decompose();
    bool IsCombined() const { return m_bCombined; }

    /// HP above 0 as well: a mummy feigning death is never a target.
    bool IsCanAttacked() const override;
    /// Only the real death counts.
    bool IsDead() const override { return m_bIsRealDead; }
    bool IsFakingDead() const { return m_bIsFakingDead; }
    bool IsCountedDeath() const override { return m_bIsRealDead; }
    /// The base change, then a direct blow (as given, before this boss's buffs) reaches the
    /// companion as an indirect change. The result says whether this boss died for real.
    td::HpChange ChangeHp(double delta, bool isIndirect, td::Damageable* attacker) override;
    /// Feigns death when the companion stands farther than 200 px, else dies for real (without
    /// the attacker: its kill rewards do not count).
    void OnDead(ActorBase* attacker) override;
    /// A boss that leaves the field does not rise again.
    void SetRemove(bool remove) override;

private:
    /// True when the fall is a real death: no living companion, or one within 200 px.
    bool _IsNearCompanion() const;
    void _FakeDeath();
    void _RealDeath();
    void _CancelRebirth();

    /// The companion's tag; none until known. A companion that chose this boss before the
    /// registry had tagged it is found by its own record of this boss's tag.
    mutable std::optional<int> m_companionTag;
    mutable bool m_bChosenByCompanion = false;
    engine::WeakPtr<EffectBase> m_pDeadEffect;
    bool m_bIsRealDead = false;
    bool m_bIsFakingDead = false;
    bool m_bCombined = false;
    engine::Ptr<native::SkeletonUnit> m_comboEffect1;
    engine::Ptr<native::SkeletonUnit> m_comboEffect2;
};
