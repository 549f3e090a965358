/*
 * Runs two timers from entry, one for the initial wait and one for the gap between searches. An
 * enemy found or already held leads to BuildingAttack only when it is attackable and in range.
 */
#include "app/actor/state/BuildingIdleState.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"

void BuildingIdleState::OnEnter() {
    m_fStartTime = 0;
    m_fSpaceTime = 0.5f;
    // A draw of 3 gives a search every 0.3 s. The random gap keeps towers from all searching in
    // step.
    m_findEnemyTime = float(GameDataManager::GetInstance()->GetRandom().nextInt(1, 5)) * 0.1f;
    m_findEnemyStartTime = 0;
    m_pActor->PlayAnimation("fangyuta_01", true);
}

void BuildingIdleState::Update(float dt) {
    m_findEnemyStartTime += dt;
    if (m_pActor->IsDead()) {
        return;
    }
    m_fStartTime += dt;
    if (m_fStartTime < m_fSpaceTime) {
        return;
    }
    if (!m_pActor->IsCanAttack()) {
        return;
    }
    // A held enemy that can still be attacked is kept, in range or not.
    ActorBase* enemy = m_pActor->GetEnemy();
    if ((!enemy || !enemy->IsCanAttacked()) && m_findEnemyStartTime >= m_findEnemyTime) {
        ActorManager* registry = ActorManager::GetInstance();
        // When the search is refused the tower is put on the waiting list, and its timer is not
        // reset, so it asks again at the next update.
        if (!registry->UpdateFindEnemyCount(m_pActor->getTag())) {
            registry->AddToWaitFindEnemyVec(m_pActor->getTag());
            return;
        }
        m_findEnemyStartTime = 0;
        enemy = m_pActor->FindEnemy();
    }
    if (enemy && enemy->IsCanAttacked() && m_pActor->IsInAttackRange(enemy)) {
        m_pActor->SetEnemy(enemy);
        ChangeState(td::StateType::BuildingAttack);
    }
}
