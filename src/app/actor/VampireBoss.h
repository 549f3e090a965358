// The vampire boss: a scripted boss whose phases the level scripting sets. In a summon phase it
// stays in place behind its guarding buffs and casts only skills that need no target; in a
// normal phase it walks and fights, strengthened by every creature sacrificed to it. It travels
// by teleporting.
#pragma once

#include "app/actor/Monster.h"

#include <array>
#include <functional>
#include <optional>

class VampireBoss : public Monster {
public:
    enum class BossState { Born = 1, Summon1 = 2, Normal1 = 3, Summon2 = 4, Normal2 = 5 };
    /// The buffs of a summon phase, added in this order.
    static constexpr std::array<int, 3> kSummonBuffs{354, 3, 355};
    /// The buff of a normal phase after one, two and three sacrifices.
    static constexpr std::array<int, 3> kSacrificeBuffs{398, 399, 400};
    /// The effect that travels with the teleport, and its flash at both ends.
    static constexpr int kTeleportEffect = 187;
    static constexpr int kTeleportFlash = 2008;

    using Monster::Monster;

    /// Teleports to its final target.
    void PlayEnterAni() override;
    /// The phase of the number (BossState); the current phase or an unknown number changes
    /// nothing.
    void SetBossState(int state) override;
    BossState GetBossState() const { return m_bossState; }
    /// On: idle in place, only skills that need no target. Off: back on its path (rebuilt from
    /// its path id and direction) in Idle.
    void Nothingness(bool flag);
    /// The victim takes a direct change of minus its whole HP; the count of sacrifices grows.
    void Sacrify(Actor& victim);
    int GetSacrifyState() const { return m_sacrifyState; }
    /// The sacrifice buff of the current count; none without a sacrifice or beyond three.
    std::optional<int> GetSacrificeBuff() const;
    /// A teleport (the duration does not apply): "skill_11", then "skill_12" with the
    /// travelling effect; the boss vanishes at its point and appears at the end point, plays
    /// "skill_13", and goes on in Idle with the flight's report and `callback`.
    void FlyToPos(const engine::Vec2& point, std::function<void()> callback = {},
                  float duration = 1) override;

private:
    BossState m_bossState = BossState::Born;
    int m_sacrifyState = 0;
};
