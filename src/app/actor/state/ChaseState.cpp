/*
 * Provides the shared checks and exits of a chase. ChaseChecks returns the unit, or null when the
 * caller must stop because a check has already dealt with the update.
 */
#include "app/actor/state/ChaseState.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"

Actor* ChaseState::ChaseChecks() {
    if (StandardChecks()) {
        return nullptr;
    }
    Actor* unit = GetUnit();
    if (!unit->IsCanAttack()) {
        GiveUp();
        return nullptr;
    }
    return unit;
}

void ChaseState::LoseEnemy() {
    Actor* unit = GetUnit();
    // Outside the two PVP map types the unit heads for its final target again; there its temporary
    // target is left unchanged.
    if (!GameDataManager::GetInstance()->IsMapTypeOneOf(
            {td::MapType::PVP, td::MapType::PVPGuild})) {
        unit->SetTempTargetPos(unit->GetFinalTargetPos());
    }
    unit->SetEnemy(nullptr);
    ChangeState(td::StateType::Move);
}

void ChaseState::ReachEnemy() {
    bool endless = GameDataManager::GetInstance()->IsMapTypeOneOf({td::MapType::Endless});
    ChangeState(endless ? td::StateType::Attack : td::StateType::MoveToHole);
}

void ChaseState::GiveUp() {
    GetUnit()->SetEnemy(nullptr);
    ChangeState(td::StateType::Idle);
}
