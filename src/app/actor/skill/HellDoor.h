// Opens a gate on the map that sends out the skill's attack effect every 5 s until it is
// destroyed. The vampire boss opens one in its phase Normal1 only, and none while its gate
// stands (beside itself); a hero opens one at the skill point whenever the cool-down allows,
// and each of its gates keeps sending until that gate falls.
#pragma once

#include "app/actor/Door.h"
#include "app/actor/skill/SkillBase.h"

class HellDoor : public SkillBase, public DoorOwner {
public:
    /// Seconds between two sendings of a gate (the first comes that long after it opens).
    static constexpr float CallTimeGap = 5.f;
    /// Where a boss's gate opens, from the boss.
    static constexpr engine::Vec2 kBossGateOffset{300, 150};

    using SkillBase::SkillBase;

    void Update(float dt) override;
    bool Execute(std::function<void()> endCallback = {}) override;
    /// A "hit" event in the cast strikes nothing: the summoned actors do the fighting.
    void Hit() override {}
    bool IsTriggered() override;

    /// Opens a gate and tracks it.
    void CallDoor();
    /// The attack effect leaves the gate.
    void CallMonster(ActorBase& door);
    /// A gate of this skill has fallen: it is no longer tracked.
    void OnDoorDisapear() override;

    /// The standing gates this skill tracks, oldest first.
    std::vector<ActorBase*> GetDoors() const;

private:
    struct TrackedDoor {
        int tag = 0;
        float interval = 0;  ///< seconds since the gate opened or last sent
    };
    /// Forgets the gates that have fallen or left.
    void DropFallenDoors();

    std::vector<TrackedDoor> m_vDoors;
};
