// What the two life drains share: a cast that plays the record's animation looping, starts the
// looping sound and keeps the end callback; the drain itself, which begins 0.3 s later unless
// the caster has died; and the end, which clears everything and calls the callback once.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "engine/audio/AudioBackend.h"

#include <functional>
#include <vector>

class ActorBase;
class EffectBase;

class DrainSkill : public SkillBase {
public:
    /// Seconds of one drain.
    static constexpr double MaxTime = 3;
    /// Seconds between the cast and the start of the drain.
    static constexpr float kWindUp = 0.3f;
    static constexpr int kSound = 305;

    using SkillBase::SkillBase;

    /// Clears the drain; nobody waits for the end any more.
    void OnExit() override;
    /// The base step, everything of the drain cleared, then the stored end callback.
    void ExecuteOver() override;

    bool IsExecuting() const { return m_bIsExecuting; }

protected:
    /// The common part of a cast: cool-down, looping animation and sound, the callback kept,
    /// and the wind-up that leads to StartDrain.
    void BeginCast(Actor& caster, std::function<void()> endCallback);
    /// The drain begins (the caster lives and the cast still runs).
    virtual void StartDrain() = 0;
    /// Forgets what the drain holds; a subclass clears its own fields and calls this.
    virtual void Clear();
    /// The start of a frame of the drain: the base step, then the caster while the drain runs
    /// on; null when it does not run, or when the caster is gone or dead (the drain then ends).
    Actor* DrainFrame(float dt);
    /// The record's link effect on the map, drawn from `from` to `to`, kept in `shown`.
    void ShowLink(ActorBase* from, ActorBase* to, std::vector<engine::WeakPtr<EffectBase>>& shown);
    /// The record's hurt effect on `unit`, kept in `shown`.
    void ShowMark(ActorBase* unit, std::vector<engine::WeakPtr<EffectBase>>& shown);

    bool m_bRunning = false;      ///< from the cast to its end, the wind-up included
    bool m_bIsExecuting = false;  ///< the drain itself runs
    double m_iTimeInterval = 0;
    std::function<void()> m_hEndCallback;
    engine::AudioHandle m_soundHandle = engine::kNoAudio;

private:
    void OnWindUp(int cast);

    int m_iCast = 0;  ///< grows with every cast and end: a late wind-up of an old cast does nothing
};
