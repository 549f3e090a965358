// A tower shoots its enemy.
#pragma once

#include "app/actor/state/StateBase.h"

class BuildingAttackState : public StateBase {
public:
    BuildingAttackState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::BuildingAttack;
    }
};
