// A soldier called for assistance guards its caller's enemy.
#pragma once

#include "app/actor/state/StateBase.h"

class GuardState : public StateBase {
public:
    GuardState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::Guard;
    }
    void Update(float dt) override;
};
