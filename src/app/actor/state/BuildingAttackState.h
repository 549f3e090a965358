// A tower shoots: a first shot on entry, then one shot per attack interval counted from the end
// of the previous cast. After a normal shot it keeps its enemy or takes the next one in range;
// it goes back to BuildingIdle when it cannot attack, when the enemy is gone or out of range at
// shot time, and after any other skill's shot. A cast whose end never comes is given up after
// a bounded wait.
#pragma once

#include "app/actor/state/StateBase.h"

class BuildingAttackState : public StateBase {
public:
    BuildingAttackState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::BuildingAttack;
    }
    void OnEnter() override;
    void OnExit() override;
    void Update(float dt) override;

    /// Casts the current skill if it is ready (nothing for a skill without target).
    void Attack(ActorBase* enemy);
    /// The end of a cast: the next target after a normal shot, else the end of the attack.
    void ActionOver();

private:
    bool m_bActionOver = false;
    bool m_bIsAttacking = false;
    bool m_didEnter = false;
    float m_fWaitTime = 0;  ///< seconds the running cast has taken
};
