#include "app/actor/state/GuardState.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"

void GuardState::OnEnter() {
    // The caller has set the enemy and, as temporary target, the enemy's position.
    m_bMoveOver = false;
    m_bTrack = false;
}

void GuardState::_ToAttack() {
    bool endless = GameDataManager::GetInstance()->IsMapTypeOneOf({td::MapType::Endless});
    ChangeState(endless ? td::StateType::Attack : td::StateType::MoveToHole);
}

void GuardState::Update(float) {
    if (StandardChecks()) {
        return;
    }
    Actor* unit = GetUnit();
    if (!unit->IsCanAttack()) {
        unit->SetEnemy(nullptr);
        ChangeState(td::StateType::Idle);
        return;
    }
    ActorBase* enemy = unit->GetEnemy();
    if (!enemy || !enemy->IsCanAttacked()) {
        if (!GameDataManager::GetInstance()->IsMapTypeOneOf(
                {td::MapType::PVP, td::MapType::PVPGuild})) {
            unit->SetTempTargetPos(unit->GetFinalTargetPos());
        }
        unit->SetEnemy(nullptr);
        ChangeState(td::StateType::Move);
        return;
    }
    if (unit->IsInAttackRange(enemy)) {
        _ToAttack();
        return;
    }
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
        _ToAttack();
        return;
    }
    ActorManager* registry = ActorManager::GetInstance();
    if (!registry->UpdateFindPathCount(unit->getTag())) {
        registry->AddToWaitFindPathVec(unit->getTag());
        return;
    }
    std::vector<engine::Vec2> path = unit->FindPath(target);
    if (path.empty()) {
        unit->SetEnemy(nullptr);
        ChangeState(td::StateType::Idle);
        return;
    }
    unit->MoveAction(path.front());
    unit->SetPathList(std::move(path), [this] { MoveOver(); });
    m_bTrack = true;
}
