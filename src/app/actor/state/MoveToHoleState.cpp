/*
 * Reserves a slot beside the enemy and walks straight to it without path finding. The walk's
 * callback sets m_bMoveOver and the next update goes to Attack; an enemy lost before that sends
 * the unit to Idle.
 */
#include "app/actor/state/MoveToHoleState.h"

#include "app/actor/Actor.h"

void MoveToHoleState::OnEnter() {
    m_bStartMove = false;
    m_bMoveOver = false;
    GetUnit()->StopMove();
}

void MoveToHoleState::OnExit() {
    Actor* unit = GetUnit();
    // Left before the slot was reached: the reservation goes back to where the unit stands.
    if (m_bStartMove && !m_bMoveOver && !unit->IsDead() && !unit->IsRemove()) {
        unit->MoveOccupancy(Actor::TileKeyOf(unit->getPosition()));
    }
}

bool MoveToHoleState::_EnemyGone() const {
    ActorBase* enemy = GetUnit()->GetEnemy();
    return !enemy || enemy->IsDead() || !enemy->IsCanAttacked();
}

void MoveToHoleState::Update(float) {
    Actor* unit = GetUnit();
    if (unit->IsNothingnessState()) {
        ChangeState(td::StateType::Idle);
        return;
    }
    if (StandardChecks()) {
        return;
    }
    if (m_bMoveOver) {
        ChangeState(td::StateType::Attack);
        return;
    }
    if (_EnemyGone()) {
        ChangeState(td::StateType::Idle);
        return;
    }
    if (m_bStartMove) {
        return;
    }
    engine::Vec2 slot = unit->GetHole(unit->GetEnemy());
    engine::Vec2 current = unit->getPosition();
    // Already on the slot: no reservation is moved, and m_bStartMove stays false, so OnExit leaves
    // the occupancy alone.
    if (slot == current) {
        ChangeState(td::StateType::Attack);
        return;
    }
    unit->MoveAction(slot);
    unit->SetPathList({slot}, [this] { MoveOver(); });
    unit->MoveOccupancy(Actor::TileKeyOf(slot));
    m_bStartMove = true;
}

void MoveToHoleState::MoveOver() {
    // m_bMoveOver is still false here, so OnExit moves the reservation to the tile the unit stands
    // on.
    if (_EnemyGone()) {
        ChangeState(td::StateType::Idle);
        return;
    }
    m_bMoveOver = true;
}
