// A drain of every melee unit (career Saber) of the other side within reach: 0.3 s after the
// cast each of them loses an amount fixed at that moment over 3 s; the caster gains nothing.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Node.h"

#include <functional>
#include <map>
#include <vector>

class LifeDrawingSuper : public SkillBase {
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
    /// Declines (calling the end callback at once) without a unit to drain.
    bool Execute(std::function<void()> endCallback = {}) override;
    /// The base step, the stored end callback, and everything of the drain cleared.
    void ExecuteOver() override;
    /// The link from the drained unit to the caster and a mark on the drained unit.
    void Draw(ActorBase* drained);
    bool IsTriggered() override;
    /// The tags of the attackable Saber units of the other side within the attack range.
    std::vector<int> FindTargets() const;

    bool IsExecuting() const { return m_bIsExecuting; }
    const std::vector<int>& GetTags() const { return m_vTags; }
    /// The whole amount drained from the unit of `tag` (0 for a unit not drained).
    double GetChangeHp(int tag) const;

private:
    void StartDrain(int cast);
    void RemoveEffects(int tag);
    void Clear();

    bool m_bRunning = false;      ///< from the cast to its end, the wind-up included
    bool m_bIsExecuting = false;  ///< the drain itself runs
    double m_iTimeInterval = 0;
    std::function<void()> m_hEndCallback;
    std::vector<int> m_vTags;
    std::map<int, double> m_vChangeHp;
    std::map<int, std::vector<engine::WeakPtr<EffectBase>>> m_vEffects;
    engine::AudioHandle m_soundHandle = engine::kNoAudio;
    int m_iCast = 0;  ///< grows with every cast and end: a late wind-up of an old cast does nothing
};
