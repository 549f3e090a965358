// A hero casts its map skill.
#pragma once

#include "app/actor/state/StateBase.h"

class MagicState : public StateBase {
public:
    MagicState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::Magic;
    }
    void Update(float dt) override;
};
