// The patrol's way of moving: it flies its map path point by point, attacks any enemy in range
// on the way without stopping, and is removed at the end of its path.
#pragma once

#include "app/actor/state/StateBase.h"

class MoveAttackState : public StateBase {
public:
    MoveAttackState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::MoveAttack;
    }
    void OnEnter() override;
    void OnExit() override;
    void Update(float dt) override;
    void MoveOver() override;
    void Attack(ActorBase* enemy);

private:
    bool m_bStartMove = false;
    bool m_bMoveOver = false;
};
