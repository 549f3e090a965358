// The unit is dead: it plays its death and is marked for removal 5 s after entry. A revival
// sets the elapsed time back to 0 when it starts (SetStartTime), restarting the count, and
// brings the unit back to Idle.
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

private:
    float m_fEndTime = 0;
};
