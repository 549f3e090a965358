// The vampire boss's charge in its first fighting phase, once its HP has fallen to a fifth: an
// invulnerable charge to the end of its path with a travelling collision effect that hurts what
// it crosses, teleport flashes, a landing, and then the report that the boss has stopped. The
// steps run on the battle map and touch the boss only while it exists.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "engine/core/Node.h"

#include <memory>

class BuffBase;

class FuryCharge : public SkillBase {
public:
    /// The travelling collision effect, sent to the end point.
    static constexpr int kColideEffect = 164;
    /// The teleport flash at the start and at the end point.
    static constexpr int kFlashEffect = 2008;
    /// The boss's invulnerability for the charge.
    static constexpr int kGuardBuff = 391;
    /// Pixels per second of the travel.
    static constexpr double kTravelSpeed = 1000;
    /// HP ratio at or below which the charge comes.
    static constexpr double kHpRatio = 0.2;

    using SkillBase::SkillBase;

    bool Execute(std::function<void()> endCallback = {}) override;
    /// The base step, then the trigger event MonsterStop with the boss's id and path.
    void ExecuteOver() override;
    /// Ready, phase Normal1, and HP at most a fifth.
    bool IsTriggered() override;
    /// Until the travel is over, each attackable unit the effect touches takes the damage.
    void DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) override;

    bool IsMoveEnd() const { return m_bIsMoveEnd; }
    engine::Ptr<EffectBase> GetColideEffect() const { return m_pColideEffect.lock(); }

private:
    void Travel(const engine::Vec2& from, const engine::Vec2& to, const std::string& loop,
                const std::string& landing, std::function<void()> endCallback);
    void Flash(const engine::Vec2& point) const;

    engine::WeakPtr<EffectBase> m_pColideEffect;
    bool m_bIsMoveEnd = false;
    std::weak_ptr<BuffBase> m_pGuard;
};
