// A rush onto an enemy archer or caster: the caster runs to a point beside it (the far side
// first) with an afterimage and buffs of its own for the rush, and strikes it on arrival with
// the skill's debuffs.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillSteps.h"

#include <optional>

class SuddenStrike : public SkillBase {
public:
    /// Rush speed in pixels per second.
    static constexpr double kRushSpeed = 600;
    /// Distance from the enemy at which the rush lands.
    static constexpr double kLandingRadius = 30;
    /// Random landing points tried on each side of the enemy.
    static constexpr int kTriesPerSide = 13;
    /// Full path searches a cast may spend on its landing points; beyond them only the cheap
    /// tests (an open tile, a walkable straight line) accept a point.
    static constexpr int kPathSearchesPerCast = 4;
    static constexpr int kSound = 201;

    SuddenStrike(ActorBase* owner, int id, SkillInfo record);

    bool IsTriggered() override;
    bool Execute(std::function<void()> endCallback = {}) override;
    void OnExit() override;

    /// The point beside `enemyPos` the caster rushes to: tried around the far side first, the
    /// first with a path from the caster, else the last one tried.
    engine::Vec2 GetAttackPos(const engine::Vec2& enemyPos, double radius);
    /// An attackable archer or caster of the other side in range and in a straight walkable
    /// line, drawn at random; null for none.
    ActorBase* FindTarget();
    /// Full path searches the last GetAttackPos ran.
    int GetPathSearches() const { return m_iPathSearches; }
    /// The actor chosen by the last successful trigger test, while it is registered.
    ActorBase* GetTarget() const;

private:
    bool _HasPath(const engine::Vec2& from, const engine::Vec2& to);
    void _Arrive(const engine::Vec2& facePos, const std::string& strike,
                 std::function<void()> endCallback);
    void _Strike(std::function<void()> endCallback);

    std::optional<int> m_iTargetTag;
    int m_iAfterimageEffect;
    skillsteps::HeldBuffs m_ownBuffs;
    engine::Ptr<EffectBase> m_pAfterimage;
    int m_iPathSearches = 0;
};
