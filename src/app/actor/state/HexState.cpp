#include "app/actor/state/HexState.h"

#include "app/actor/Actor.h"

void HexState::Update(float) {
    if (m_pActor->IsHex()) {
        return;
    }
    if (m_pActor->IsDead() && ChangeState(td::StateType::Dead)) {
        return;
    }
    ChangeState(m_pActor->IsTrapped() ? td::StateType::Trapped : td::StateType::Idle);
}
