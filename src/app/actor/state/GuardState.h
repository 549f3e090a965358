// A soldier called for assistance walks, by path finding, toward the enemy it was given until
// that enemy is in attack range: it plans the next walk toward the enemy's new position only
// when the planned one has ended, never gives up for distance and takes no shortcut.
#pragma once

#include "app/actor/state/StateBase.h"

class GuardState : public StateBase {
public:
    GuardState(StateManager* manager, ActorBase* actor) : StateBase(manager, actor) {
        m_eType = td::StateType::Guard;
    }
    void OnEnter() override;
    void Update(float dt) override;
    /// The planned walk has ended.
    void MoveOver() override { m_bMoveOver = true; }

private:
    /// In range or at the target point: Attack on an endless map, else an attack slot.
    void _ToAttack();

    bool m_bMoveOver = false;
    bool m_bTrack = false;
};
