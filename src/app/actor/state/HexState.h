// The unit is turned into a sheep until the hex ends.
#pragma once

#include "app/actor/state/StateBase.h"

class HexState : public StateBase {
public:
    HexState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::Hex;
    }
    void Update(float dt) override;
};
