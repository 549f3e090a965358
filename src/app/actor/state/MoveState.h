// The unit walks to its temporary target, one leg of its map path at a time, and looks out for
// enemies on the way; collecting soldiers turn back at the ends of their path.
#pragma once

#include "app/actor/state/StateBase.h"

class MoveState : public StateBase {
public:
    MoveState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::Move;
    }
    void OnEnter() override;
    void Update(float dt) override;
    void MoveOver() override;

private:
    /// The collecting shuttle at either end of the path.
    void _TurnBack();

    bool m_bStartMove = false;
    bool m_bMoveOver = false;
    float m_findEnemyTime = 0.5f;
    float m_findEnemyStartTime = 0;
};
