// The unit is dead: it plays its death and is marked for removal 5 s later (a revive
// restarts the count through SetStartTime).
#pragma once

#include "app/actor/state/StateBase.h"

class DeadState : public StateBase {
public:
    DeadState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::Dead;
    }
    /// Seconds from entering until the unit is marked for removal.
    static constexpr float kRemoveDelay = 5.f;

    void OnEnter() override;
    void Update(float dt) override;
};
