// The unit chases its current enemy until it is in attack range.
#pragma once

#include "app/actor/state/StateBase.h"

class TrackState : public StateBase {
public:
    TrackState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::Track;
    }
    void Update(float dt) override;
};
