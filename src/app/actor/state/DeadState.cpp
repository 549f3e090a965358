#include "app/actor/state/DeadState.h"

#include "app/actor/Actor.h"

void DeadState::OnEnter() {
    m_fStartTime = 0;
    Actor* unit = GetUnit();
    unit->StopMove();
    unit->SetEnemy(nullptr);
    unit->PlayAnimation("dead", false);
}

void DeadState::Update(float dt) {
    if (!m_pActor->IsDead() || m_pActor->IsRemove()) {
        return;
    }
    m_fStartTime += dt;
    if (m_fStartTime >= kRemoveDelay) {
        m_pActor->SetRemove(true);
    }
}
