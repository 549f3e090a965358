// A life drain: 0.3 s after the cast the caster draws an amount fixed at the cast from its
// current enemy to itself over 3 s, for as long as that unit stays its live enemy.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Node.h"

#include <functional>
#include <optional>
#include <vector>

class LifeDrawing : public SkillBase {
public:
    /// Seconds of one drain.
    static constexpr double MaxTime = 3;
    /// Seconds between the cast and the start of the drain.
    static constexpr float kWindUp = 0.3f;
    static constexpr int kSound = 305;

    using SkillBase::SkillBase;

    /// Stops the sound and the effects; nobody waits for the end any more.
    void OnExit() override;
    /// One frame of the drain.
    void Update(float dt) override;
    /// Declines (calling the end callback at once) when the test fails.
    bool Execute(std::function<void()> endCallback = {}) override;
    /// The base step, the stored end callback, and everything of the drain cleared.
    void ExecuteOver() override;
    /// The link from the caster to the drained unit and a mark on each of them.
    void Draw(ActorBase* drained, ActorBase* caster);
    /// The current enemy is a live hero, soldier or monster.
    bool IsTriggered() override;

    bool IsExecuting() const { return m_bIsExecuting; }
    double GetChangeHp() const { return m_changeHP; }

private:
    void StartDrain(int cast);
    void Clear();

    bool m_bRunning = false;      ///< from the cast to its end, the wind-up included
    bool m_bIsExecuting = false;  ///< the drain itself runs
    double m_iTimeInterval = 0;
    std::function<void()> m_hEndCallback;
    double m_changeHP = 0;
    std::optional<int> m_iTargetTag;
    std::vector<engine::WeakPtr<EffectBase>> m_vEffects;
    engine::AudioHandle m_soundHandle = engine::kNoAudio;
    int m_iCast = 0;  ///< grows with every cast and end: a late wind-up of an old cast does nothing
};
