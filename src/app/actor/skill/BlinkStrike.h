// A blink behind an archer or a caster of the other side: the caster takes its self-buffs,
// vanishes, lands 30 px from the target where it can walk to, shows itself again and strikes.
// The steps run on the battle map and find the caster and the target again by tag: what is
// gone is not touched.
#pragma once

#include "app/actor/skill/SkillBase.h"

#include <memory>
#include <optional>
#include <vector>

class BuffBase;

class BlinkStrike : public SkillBase {
public:
    /// Distance of the landing point from the target, in pixels.
    static constexpr double kLandingDistance = 30;
    /// Tries on each side of the target before the last point tried is taken.
    static constexpr int kTriesPerSide = 13;

    using SkillBase::SkillBase;

    /// Blinks at the target of the last successful test; without a live target it ends at once.
    bool Execute(std::function<void()> endCallback = {}) override;
    /// The current enemy is an archer or a caster, or (unless taunted) such a unit of the other
    /// side stands within the attack range.
    bool IsTriggered() override;
    /// A point `radius` from `enemyPos` that the caster can walk to: first on the target's far
    /// side, then on its near side; the last point tried when none can be reached.
    engine::Vec2 GetAttackPos(const engine::Vec2& enemyPos, double radius);
    /// The first live archer or caster of the other side within the attack range, or null.
    ActorBase* FindTarget() const;
    /// Ends the buffs the caster gave itself for the blink.
    void ClearBuffs();

    std::optional<int> GetTargetTag() const { return m_iTargetTag; }

private:
    void Flash(const engine::Vec2& point) const;
    void Land();
    void Strike(td::DirType facing, const std::function<void()>& endCallback);

    std::optional<int> m_iTargetTag;
    std::vector<std::weak_ptr<BuffBase>> m_vBuffs;
};
