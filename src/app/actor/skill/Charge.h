// A rush at the current enemy: the caster runs to where the enemy stood at the cast, strikes it
// once on the first contact and knocks it back along the rush.
#pragma once

#include "app/actor/skill/SkillBase.h"

class Charge : public SkillBase {
public:
    /// Rush speed in pixels per second.
    static constexpr double ChargeSpeed = 400;
    /// Knock-back speed in pixels per second.
    static constexpr double HitBackSpeed = 600;
    /// Knock-back distance asked for, in pixels (the first try lies 10 px shorter).
    static constexpr double HitBackDis = 200;
    /// Squared distance of a contact (50 px).
    static constexpr double kContactSQ = 2500;
    /// The sound of the rush.
    static constexpr int kSound = 301;

    using SkillBase::SkillBase;

    /// While rushing, an enemy within 50 px is struck.
    void Update(float dt) override;
    /// Rushes at the enemy; declines (calling the end callback at once) when the test fails.
    bool Execute(std::function<void()> endCallback = {}) override;
    /// The one strike of a rush: knock-back, then the damage.
    void Hit() override;
    /// Pushes a movable target along the rush, shorter in 10-px steps until the push stays on
    /// walkable ground; a target that cannot be moved stays.
    void HitBack(ActorBase* target, double distance) override;
    /// The enemy is a live hero, soldier or monster on a walkable straight line.
    bool IsTriggered() override;

    bool IsExecuting() const { return m_bIsExecuting; }

private:
    bool m_bIsExecuting = false;
    engine::Vec2 m_rushDir;  ///< unit vector from the caster to the enemy at the cast
};
