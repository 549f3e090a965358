/*
 * Holds the checks and path steps the unit states share. A path step only sets the temporary
 * target; the calling state plans the walk to it.
 */
#include "app/actor/state/StateBase.h"

#include "app/actor/Actor.h"
#include "app/actor/state/StateManager.h"

Actor* StateBase::GetUnit() const {
    return static_cast<Actor*>(m_pActor);
}

bool StateBase::ChangeState(td::StateType type) {
    return m_pStateManager->ChangeState(type);
}

bool StateBase::StandardChecks() {
    // A condition ends the checks only if the machine accepts the change: when Dead is refused, a
    // dead unit that is hexed goes on to the Hex check.
    if (m_pActor->IsDead() && ChangeState(td::StateType::Dead)) {
        return true;
    }
    if (m_pActor->IsHex() && ChangeState(td::StateType::Hex)) {
        return true;
    }
    return m_pActor->IsTrapped() && ChangeState(td::StateType::Trapped);
}

StateBase::NextLeg StateBase::TakeNextLeg() {
    Actor* unit = GetUnit();
    auto [next, transfer] = unit->GetNextMovePos();
    if (next == Actor::kNoPoint || next == unit->getPosition()) {
        return NextLeg::None;
    }
    unit->SetTempTargetPos(next);
    return transfer ? NextLeg::Transfer : NextLeg::Walk;
}

void StateBase::WalkOnAlongPath(bool& startMove, bool& moveOver) {
    switch (TakeNextLeg()) {
        case NextLeg::Transfer:
            ChangeState(td::StateType::Transfer);
            break;
        case NextLeg::Walk:
            // Makes the state's next update plan a walk to the new target.
            startMove = false;
            break;
        case NextLeg::None:
            moveOver = true;
            break;
    }
}
