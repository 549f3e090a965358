#include "app/actor/state/DeadState.h"

#include "app/actor/Actor.h"

void DeadState::OnEnter() {
    m_fStartTime = 0;
    m_fEndTime = kRemoveDelay;
    Actor* unit = GetUnit();
    unit->PlayAnimation("dead", false);
    unit->StopMove();
    unit->SetEnemy(nullptr);
}

void DeadState::Update(float dt) {
    m_fStartTime += dt;
    if (m_fStartTime < m_fEndTime) {
        return;
    }
    m_pActor->SetRemove(true);  // the registry takes the unit off at its next update
}
