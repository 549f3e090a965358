// The unit stands, turns now and then, looks for an enemy and decides where to go next.
#pragma once

#include "app/actor/state/StateBase.h"

class IdleState : public StateBase {
public:
    IdleState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::Idle;
    }
    void OnEnter() override;
    void Update(float dt) override;

private:
    float m_fSpaceTime = 0;
    float m_fStartChangeDirTime = 0;
    float m_fEndChangeDirTime = 0;
    float m_findEnemyTime = 0;
    float m_findEnemyStartTime = 0;
};
