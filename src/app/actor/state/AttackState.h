// The unit stands and casts its current skill at its enemy on its attack interval, picks its
// next target after each normal attack, and leaves when the enemy is gone or out of range or the
// unit is disabled. A hook or cast whose animation end never comes is given up after a bounded
// wait, so no unit can stay in the attack for ever.
#pragma once

#include "app/actor/state/StateBase.h"

#include <optional>

class AttackState : public StateBase {
public:
    AttackState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::Attack;
    }
    void OnEnter() override;
    void OnExit() override;
    void Update(float dt) override;

    /// Leaves the attack: Dead, Trapped and Hex at once, any other after the after-attack hook.
    bool ChangeToState(td::StateType type);
    /// Casts the current skill if it is ready and faces the enemy.
    void Attack(ActorBase* enemy);
    /// The end of every cast: the next target, or the end of the attack.
    void ActionOver();

private:
    void _DidEnter();
    /// Gives up a wait for an animation end that has not come in time.
    void _GiveUpWait();

    bool m_bActionOver = false;
    bool m_bIsAttacking = false;
    bool m_didEnter = false;
    std::optional<int> m_enterEnemyTag;
    std::optional<td::StateType> m_pendingState;  ///< asked for, waiting on the after-attack hook
    float m_fWaitTime = 0;
};
