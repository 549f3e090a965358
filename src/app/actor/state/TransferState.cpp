/*
 * Entry puts the unit on its temp target position at once; updates then gather time until five
 * seconds have passed, and TakeNextLeg decides between another jump, walking on and idling.
 */
#include "app/actor/state/TransferState.h"

#include "app/actor/Actor.h"

void TransferState::OnEnter() {
    m_fStartTime = 0;
    m_fEndTime = 5;
    Actor* unit = GetUnit();
    unit->setPosition(unit->GetTempTargetPos());
    unit->StopMove();
    unit->SetEnemy(nullptr);
}

void TransferState::Update(float dt) {
    Actor* unit = GetUnit();
    // Tested before the wait, so a unit that dies during it need not sit out the rest.
    if (unit->IsDead()) {
        ChangeState(td::StateType::Dead);
        return;
    }
    m_fStartTime += dt;
    if (m_fStartTime < m_fEndTime) {
        return;
    }
    switch (TakeNextLeg()) {
        case NextLeg::Transfer:  // another jump: another wait there
            unit->setPosition(unit->GetTempTargetPos());
            m_fStartTime = 0;
            break;
        case NextLeg::Walk:
            ChangeState(td::StateType::Move);
            break;
        case NextLeg::None:
            ChangeState(td::StateType::Idle);
            break;
    }
}
