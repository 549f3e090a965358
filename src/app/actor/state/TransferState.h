// The unit jumps across a transfer point of its map path and waits there before it goes on.
#pragma once

#include "app/actor/state/StateBase.h"

class TransferState : public StateBase {
public:
    TransferState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::Transfer;
    }
    void OnEnter() override;
    void Update(float dt) override;

private:
    float m_fEndTime = 5;
};
