// Buffs that switch one flag or count of their actor while they are held: invulnerable, at
// peace, hidden, charmed, hexed, trapped, the skill cool-down and skill ratio changes, and the
// zombie mark. A flag held by several buffs of its type at once (a buff re-added with its own
// id overlaps its old instance for one pass) stays on until the last of them leaves.
#pragma once

#include "app/buff/BuffBase.h"

class HurtlessBuff : public BuffBase {
public:
    using BuffBase::BuffBase;
    void OnEnter() override;
    void OnExit() override;
};

class PeaceBuff : public BuffBase {
public:
    using BuffBase::BuffBase;
    void OnEnter() override;
    void OnExit() override;
};

/// Hidden from attackers; unless value 1 is 0 the figure fades to 40 % while hidden.
class HidingBuff : public BuffBase {
public:
    /// Action tag of the fades on the actor's skeleton.
    static constexpr int kFadeTag = 0x4849;
    using BuffBase::BuffBase;
    void OnEnter() override;
    void OnExit() override;

private:
    bool _Fades() const { return GetValue(1).value_or(1) != 0; }
};

/// Fights for the other side; the enemy is dropped on entry and on exit.
class CharmedBuff : public BuffBase {
public:
    using BuffBase::BuffBase;
    void OnEnter() override;
    void OnExit() override;
};

/// Turned into a sheep; the hex ends with the unit's death even when it is permanent.
class HexBuff : public BuffBase {
public:
    using BuffBase::BuffBase;
    void OnEnter() override;
    void OnExit() override;
    void Update(float dt) override;
};

/// One count more on the actor's trapped counter while held.
class TrappedBuff : public BuffBase {
public:
    using BuffBase::BuffBase;
    void OnEnter() override;
    void OnExit() override;
};

/// Adds value 1 to the actor's skill cool-down vary while held.
class SkillCDBuff : public BuffBase {
public:
    using BuffBase::BuffBase;
    void OnEnter() override;
    void OnExit() override;
};

/// Adds value 1 to the actor's skill ratio vary while held.
class SkillRatioBuff : public BuffBase {
public:
    using BuffBase::BuffBase;
    void OnEnter() override;
    void OnExit() override;
};

/// Makes the unit a zombie for good: the flag and the ground effect outlive the buff.
class ZombieBuff : public BuffBase {
public:
    /// The zombie's ground effect.
    static constexpr int kZombieEffectId = 1010;
    using BuffBase::BuffBase;
    void OnEnter() override;
};
