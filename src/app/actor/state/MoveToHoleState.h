// The unit walks straight to a free attack slot beside its enemy; the slot's tile is reserved
// in the occupancy from the start of the walk.
#pragma once

#include "app/actor/state/StateBase.h"

class MoveToHoleState : public StateBase {
public:
    MoveToHoleState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::MoveToHole;
    }
    void OnEnter() override;
    void OnExit() override;
    void Update(float dt) override;
    void MoveOver() override;

private:
    bool _EnemyGone() const;

    bool m_bStartMove = false;
    bool m_bMoveOver = false;
};
