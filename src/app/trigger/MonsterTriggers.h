// The trigger actions that script single monsters and bosses: a new monster on a path, its AI
// stopped or resumed, animations, boss phases, the nothingness state, a flight onto a path and
// a sacrifice to a boss. Monsters are named by info id and found as the first actor with it;
// delayed steps find them again by tag and do nothing when they are gone.
#pragma once

#include "app/trigger/BattleTriggers.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// A monster on a path, standing still (its state machine paused) under effect 188 and buff 97.
class NewActorTrigger : public TriggerBase {
public:
    static constexpr int kStandEffect = 188;
    static constexpr int kStandBuff = 97;

    TD_TRIGGER_CTOR(NewActorTrigger);
    void Active() override;

private:
    std::optional<int> m_iActorType;
    std::optional<int> m_iActorId;
    int m_iPathId;
    bool m_bReverse;
    std::vector<int> m_vRemoveSkillIds;
    bool m_bYXWave;
};

/// Stops (`bPause` true) or resumes the AI of the actor `monstId`.
class StateManagerPauseTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(StateManagerPauseTrigger);
    void Active() override;

private:
    std::optional<int> m_iMonstId;
    bool m_bPause;
};

/// Queues animations on the actor `actorId` and reports ActorAnimOver 0.5 s per animation later.
class ActorPlayAnimTrigger : public TriggerBase {
public:
    static constexpr float kSecondsPerAnimation = 0.5f;

    TD_TRIGGER_CTOR(ActorPlayAnimTrigger);
    void Active() override;

private:
    std::optional<int> m_iActorId;
    std::vector<std::pair<std::string, bool>> m_vAnims;
};

/// A boss's phase, optionally on a new path id.
class BossStateTrigger : public TriggerBase {
public:
    TD_TRIGGER_CTOR(BossStateTrigger);
    void Active() override;

private:
    std::optional<int> m_iMonsterId;
    int m_iState;
    std::optional<int> m_iPathId;
    bool m_bInverted;
};

/// Puts a monster into the nothingness state or takes it out (optionally onto a path), turns
/// it, may pan the camera to it, and changes its buffs, skills and the loaded triggers.
class NothingnessStateTrigger : public TriggerBase {
public:
    static constexpr float kPanSpeed = 2000;

    TD_TRIGGER_CTOR(NothingnessStateTrigger);
    void Active() override;

private:
    std::optional<int> m_iMonsterId;
    bool m_bIsAdd;
    int m_iDirType;
    std::optional<int> m_iPathId;
    bool m_bIsReverse;
    std::vector<int> m_vAddBuffIds, m_vRemoveBuffIds, m_vAddSkillIds, m_vRemoveSkillIds;
    std::vector<int> m_vRemoveTriggerId;
    bool m_bMoveViewPort;
    float m_fYOffset;
};

/// Flies a monster onto the second point of a new path (second-to-last when reversed), after a
/// camera pan to it when asked.
class ResetActorPosTrigger : public TriggerBase {
public:
    static constexpr float kPanSpeed = 2000;

    TD_TRIGGER_CTOR(ResetActorPosTrigger);
    void Active() override;

private:
    std::optional<int> m_iMonsterId;
    int m_iPathId;
    bool m_bInverted;
    bool m_bMoveViewPort;
    float m_fYOffset;
};

/// Links a monster to a boss and, after `delay`, lets the boss sacrifice it.
class SacrificeTrigger : public TriggerBase {
public:
    static constexpr int kLinkEffect = 141;
    static constexpr int kMarkEffect = 142;

    TD_TRIGGER_CTOR(SacrificeTrigger);
    void Active() override;

private:
    std::optional<int> m_iFromActorId;
    std::optional<int> m_iToActorId;
    float m_fDelay;
};
