/*
 * Walks the path leg by leg and attacks on a separate timer. Update plans a leg once and sets
 * m_bStartMove; the walk's callback, MoveOver, takes the next point and clears the flag for a new
 * plan, or sets m_bMoveOver, on which the next update marks the unit for removal.
 */
#include "app/actor/state/MoveAttackState.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/skill/SkillBase.h"
#include "native/CGameTileMap.h"

void MoveAttackState::OnEnter() {
    m_fStartTime = 0;
    m_bStartMove = false;
    m_bMoveOver = false;
    TakeNextLeg();  // a transfer point is not acted on here
}

void MoveAttackState::OnExit() {
    GetUnit()->SetEnemy(nullptr);
}

void MoveAttackState::Update(float dt) {
    Actor* unit = GetUnit();
    if (unit->IsNothingnessState()) {
        ChangeState(td::StateType::Idle);
        return;
    }
    if (unit->IsDead()) {
        ChangeState(td::StateType::Dead);
        return;
    }
    if (m_bMoveOver) {
        unit->SetRemove(true);
        return;
    }
    if (!m_bStartMove) {
        engine::Vec2 target = unit->GetTempTargetPos();
        std::vector<engine::Vec2> path = unit->FindPath(target);
        native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
        // Set before the path is looked at, because MoveOver below may clear it to have the next
        // leg planned; set afterwards, it would leave the unit standing.
        m_bStartMove = true;
        if (path.empty()) {
            // The target lies in the unit's own tile but at another pixel: one direct step
            // replaces the empty path.
            if (map &&
                map->GetTilePosFromPixelPos(target) ==
                    map->GetTilePosFromPixelPos(unit->getPosition()) &&
                !(target == unit->getPosition())) {
                path = {target};
            } else {
                MoveOver();
            }
        }
        if (!path.empty()) {
            unit->MoveAction(path.front());
            unit->SetPathList(std::move(path), [this] { MoveOver(); });
        }
    }
    // Only an attack restarts the wait, so once it has run out the enemy is checked each update
    // and attacked as soon as one is in range.
    if (m_fStartTime < unit->GetAttackSpeed()) {
        m_fStartTime += dt;
        return;
    }
    ActorBase* enemy = unit->GetEnemy();
    if (!enemy || !enemy->IsCanAttacked() || enemy->GetType() == td::ActorType::Home ||
        enemy->GetType() == td::ActorType::FangYuTa || !unit->IsInAttackRange(enemy)) {
        enemy = unit->FindEnemy();
    }
    if (enemy && enemy->IsCanAttacked() && unit->IsInAttackRange(enemy)) {
        Attack(enemy);
        m_fStartTime = 0;
    }
}

void MoveAttackState::Attack(ActorBase* enemy) {
    Actor* unit = GetUnit();
    SkillBase* skill = unit->GetCurSkill();
    if (skill && skill->IsTriggered()) {
        unit->Skill(skill->GetID());
        unit->SetDirType(enemy->getPositionX() >= unit->getPositionX() ? td::DirType::Right
                                                                       : td::DirType::Left);
    }
    unit->SetEnemy(enemy);
}

void MoveAttackState::MoveOver() {
    Actor* unit = GetUnit();
    if (unit->getPosition() == unit->GetFinalTargetPos()) {
        m_bMoveOver = true;
        return;
    }
    WalkOnAlongPath(m_bStartMove, m_bMoveOver);
}
