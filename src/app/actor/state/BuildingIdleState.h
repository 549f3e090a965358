// A tower waits for an enemy in range.
#pragma once

#include "app/actor/state/StateBase.h"

class BuildingIdleState : public StateBase {
public:
    BuildingIdleState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::BuildingIdle;
    }
};
