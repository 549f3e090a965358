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
    if (unit->IsDead()) {
        ChangeState(td::StateType::Dead);
        return;
    }
    m_fStartTime += dt;
    if (m_fStartTime < m_fEndTime) {
        return;
    }
    engine::Vec2 current = unit->getPosition();
    auto [next, transfer] = unit->GetNextMovePos();
    if (!(next == Actor::kNoPoint) && !(next == current)) {
        if (transfer) {
            unit->setPosition(next);
            m_fStartTime = 0;
        } else {
            unit->SetTempTargetPos(next);
            ChangeState(td::StateType::Move);
        }
        return;
    }
    ChangeState(td::StateType::Idle);
}
