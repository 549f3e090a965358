// A soldier called for assistance walks, by path finding, toward the enemy it was given until
// that enemy is in attack range: it plans the next walk toward the enemy's new position only
// when the planned one has ended, never gives up for distance and takes no shortcut.
#pragma once

#include "app/actor/state/ChaseState.h"

class GuardState : public ChaseState {
public:
    GuardState(StateManager* manager, ActorBase* actor) : ChaseState(manager, actor) {
        m_eType = td::StateType::Guard;
    }
    void OnEnter() override;
    void Update(float dt) override;
    /// The planned walk has ended.
    void MoveOver() override { m_bMoveOver = true; }

private:
    bool m_bMoveOver = false;
    bool m_bTrack = false;
};
