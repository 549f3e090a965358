// The unit chases its current enemy until it is in attack range.
#pragma once

#include "app/actor/state/ChaseState.h"

class TrackState : public ChaseState {
public:
    TrackState(StateManager* manager, ActorBase* actor) : ChaseState(manager, actor) {
        m_eType = td::StateType::Track;
    }
    void Update(float dt) override;
};
