/*
 * Chases the given enemy: each update attacks it once it is in range, and otherwise starts a
 * planned walk and waits for its end, which the walk's callback reports through m_bMoveOver.
 */
#include "app/actor/state/GuardState.h"

#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"

void GuardState::OnEnter() {
    // The caller has set the enemy and, as temporary target, the enemy's position.
    m_bMoveOver = false;
    m_bTrack = false;
}

void GuardState::Update(float) {
    Actor* unit = ChaseChecks();
    if (!unit) {
        return;
    }
    ActorBase* enemy = unit->GetEnemy();
    if (!enemy || !enemy->IsCanAttacked()) {
        LoseEnemy();
        return;
    }
    if (unit->IsInAttackRange(enemy)) {
        ReachEnemy();
        return;
    }
    // The walk ended out of range: the target is refreshed and planning goes on below in this same
    // update.
    if (m_bTrack && m_bMoveOver) {
        m_bTrack = false;
        m_bMoveOver = false;
        unit->SetTempTargetPos(enemy->getPosition());
    }
    if (m_bTrack) {
        return;
    }
    engine::Vec2 target = unit->GetTempTargetPos();
    if (target == unit->getPosition()) {
        ReachEnemy();
        return;
    }
    ActorManager* registry = ActorManager::GetInstance();
    // When refused, m_bTrack stays false, so the next update asks again.
    if (!registry->UpdateFindPathCount(unit->getTag())) {
        registry->AddToWaitFindPathVec(unit->getTag());
        return;
    }
    std::vector<engine::Vec2> path = unit->FindPath(target);
    if (path.empty()) {
        GiveUp();
        return;
    }
    unit->MoveAction(path.front());
    unit->SetPathList(std::move(path), [this] { MoveOver(); });
    m_bTrack = true;
}
