// The base of every state of a unit's (or tower's) state machine. State objects are made once
// per unit and reused on every entry: OnEnter resets what a state keeps per visit.
#pragma once

#include "app/utils/constants/BattleEnums.h"

class ActorBase;
class Actor;
class StateManager;

class StateBase {
public:
    StateBase(StateManager* manager, ActorBase* actor) : m_pActor(actor), m_pStateManager(manager) {}
    virtual ~StateBase() = default;
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;

    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void Update(float /*dt*/) {}
    /// The unit's walk list ran out (states that walk their unit).
    virtual void MoveOver() {}
    td::StateType GetType() const { return m_eType; }

    /// Seconds counted in this visit; the revive skills set a dead unit's back to 0.
    float GetStartTime() const { return m_fStartTime; }
    void SetStartTime(float seconds) { m_fStartTime = seconds; }

protected:
    /// The unit this state drives (states of unit sets only).
    Actor* GetUnit() const;
    /// Asks the machine for `type`; true when it took place.
    bool ChangeState(td::StateType type);
    /// The checks every unit state begins with: dead, hexed, trapped. True when one of the
    /// changes was accepted (the update ends).
    bool StandardChecks();
    /// What the next point of the unit's path asks for.
    enum class NextLeg { None, Walk, Transfer };
    /// Takes the next point of the unit's path as its walk target when there is one that is
    /// not where it stands.
    NextLeg TakeNextLeg();
    /// At the end of a walk leg: jumps (Transfer) to the next path point, or plans the walk to
    /// it (`startMove` cleared), or marks the walk over when there is none.
    void WalkOnAlongPath(bool& startMove, bool& moveOver);

    td::StateType m_eType = td::StateType::Idle;
    ActorBase* m_pActor;
    StateManager* m_pStateManager;
    float m_fStartTime = 0;
};
