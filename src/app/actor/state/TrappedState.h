// A frozen, stunned or paralysed unit stands still until no trap holds it any more.
#pragma once

#include "app/actor/state/StateBase.h"

class TrappedState : public StateBase {
public:
    TrappedState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::Trapped;
    }
    void OnEnter() override;
    void Update(float dt) override;
};
