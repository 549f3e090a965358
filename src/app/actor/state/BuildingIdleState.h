// A tower waits: from 0.5 s after entry it looks for an enemy every 0.1 to 0.5 s (drawn on each
// entry) while it holds none it can attack, and shoots once one is in range.
#pragma once

#include "app/actor/state/StateBase.h"

class BuildingIdleState : public StateBase {
public:
    BuildingIdleState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::BuildingIdle;
    }
    void OnEnter() override;
    void Update(float dt) override;

private:
    float m_fSpaceTime = 0;
    float m_findEnemyTime = 0;
    float m_findEnemyStartTime = 0;
};
