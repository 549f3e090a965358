// A channelled volley: for 5 s the caster fires the way it faces, hurting every opposing actor
// less than 160 px in front of it twice a second and throwing the movable ones back. A monster
// caster uses it once each time its hit points fall below 80 %, 50 % and 20 % of the most. The
// caster carries the volley's buffs, its muzzle and spark effects and a looping sound while it
// runs; all of them end with the volley, also when the caster dies or leaves the map.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "engine/audio/AudioBackend.h"

#include <array>
#include <memory>

class BuffBase;

class HitBackShort : public SkillBase {
public:
    /// Fractions of the most hit points whose downward crossing lets a monster use a volley.
    static constexpr std::array<double, 3> Condition{0.8, 0.5, 0.2};
    static constexpr float HitGap = 0.5f;
    static constexpr float HitTime = 5.f;
    /// Reach of the volley and its longest throw.
    static constexpr double HitDis = 160;
    static constexpr int kMuzzleEffect = 128;
    static constexpr int kSparkEffect = 129;
    static constexpr int kLoopSound = 106;

    using SkillBase::HitBack;
    using SkillBase::SkillBase;

    void Update(float dt) override;
    bool Execute(std::function<void()> endCallback = {}) override;
    /// Ends the volley: the end callback once, the effects, buffs and sound go.
    void ExecuteOver() override;
    bool IsTriggered() override;
    /// The volley's blows come from its update: the "hit" event alone does nothing.
    void Hit() override {}
    void Hit(ActorBase* actor);
    /// A movable actor hit is thrown back.
    void DidHit(ActorBase* target, EffectBase* effect = nullptr) override;
    void HitBack(ActorBase* actor);
    void OnExit() override;

    /// The opposing actors strictly in front of the caster and less than HitDis away.
    std::vector<ActorBase*> GetActorsInRange() const;
    bool IsExecuting() const { return m_bIsExecuting; }

private:
    /// Takes off what the volley put on (effects, buffs, sound).
    void ClearVolley();

    double m_iLastHp = 1;
    float m_iTimeInterval = HitGap;  ///< kept between volleys: a volley hits at its first step
    float m_iTime = 0;
    bool m_bIsExecuting = false;
    engine::Ptr<EffectBase> m_pHitEffect;
    engine::Ptr<EffectBase> m_pFireEffect;
    engine::AudioHandle m_soundHandle = engine::kNoAudio;
    std::function<void()> m_hEndCallback;
    std::vector<std::weak_ptr<BuffBase>> m_vBuffs;
};
