/*
 * Entry halts the unit; each update then tests death, hex and the end of the trap, in that order.
 */
#include "app/actor/state/TrappedState.h"

#include "app/actor/Actor.h"

void TrappedState::OnEnter() {
    Actor* unit = GetUnit();
    unit->StopMove();
    unit->PlayAnimation("stand", true);
}

void TrappedState::Update(float) {
    if (m_pActor->IsDead() && ChangeState(td::StateType::Dead)) {
        return;
    }
    // A refused change falls through, so the trap test below still gets its turn.
    if (m_pActor->IsHex() && ChangeState(td::StateType::Hex)) {
        return;
    }
    if (!m_pActor->IsTrapped()) {
        ChangeState(td::StateType::Idle);
    }
}
