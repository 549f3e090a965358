#include "app/actor/state/TrackState.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "native/CGameTileMap.h"

namespace {

// Road type that only a unit chasing the own side's base may cross.
constexpr int kBaseApproachRoad = 100;

}  // namespace

void TrackState::Update(float) {
    if (StandardChecks()) {
        return;
    }
    Actor* unit = GetUnit();
    if (!unit->IsCanAttack()) {
        unit->SetEnemy(nullptr);
        ChangeState(td::StateType::Idle);
        return;
    }
    GameDataManager* battle = GameDataManager::GetInstance();
    ActorManager* registry = ActorManager::GetInstance();
    native::CGameTileMap* map = battle->GetGameMap();
    const bool endless = battle->IsMapTypeOneOf({td::MapType::Endless});
    ActorBase* enemy = unit->GetEnemy();
    if (!enemy || !enemy->IsCanAttacked() || !unit->IsInViewRange(enemy).first || !map) {
        if (!battle->IsMapTypeOneOf({td::MapType::PVP, td::MapType::PVPGuild})) {
            unit->SetTempTargetPos(unit->GetFinalTargetPos());
        }
        unit->SetEnemy(nullptr);
        ChangeState(td::StateType::Move);
        return;
    }
    auto keepEnemy = enemy->getPtr();
    if (enemy->GetType() == td::ActorType::Home) {
        // A creature that can be reached takes over from the base.
        if (ActorBase* other = unit->FindEnemy(enemy)) {
            std::vector<engine::Vec2> walk;
            if (map->IsLineWalkable(unit->getPosition(), other->getPosition())) {
                walk = {other->getPosition()};
            } else if (registry->UpdateFindPathCount(unit->getTag())) {
                walk = unit->FindPath(other->getPosition());
            } else {
                registry->AddToWaitFindPathVec(unit->getTag());
                return;
            }
            if (!walk.empty()) {
                unit->SetEnemy(other);
                unit->SetTempTargetPos(other->getPosition());
            }
        }
    }
    if (unit->IsInAttackRange(enemy)) {
        ChangeState(endless ? td::StateType::Attack : td::StateType::MoveToHole);
        return;
    }
    engine::Vec2 target = enemy->getPosition();
    unit->SetTempTargetPos(target);
    if (target == unit->getPosition()) {
        ChangeState(endless ? td::StateType::Attack : td::StateType::MoveToHole);
        return;
    }
    bool opened = enemy->GetType() == td::ActorType::Home &&
                  enemy->GetGroupType() == td::GroupType::Self &&
                  !battle->IsAllPassBlock(kBaseApproachRoad);
    if (opened) {
        map->AddPassableRoadType(kBaseApproachRoad);
    }
    std::vector<engine::Vec2> walk;
    if (map->IsLineWalkable(unit->getPosition(), target)) {
        walk = {target};
    } else if (registry->UpdateFindPathCount(unit->getTag())) {
        walk = unit->FindPath(target);
    } else {
        registry->AddToWaitFindPathVec(unit->getTag());
        if (opened) {
            map->RemovePassableRoadType(kBaseApproachRoad);
        }
        return;
    }
    if (opened) {
        map->RemovePassableRoadType(kBaseApproachRoad);
    }
    if (walk.empty()) {
        unit->SetEnemy(nullptr);
        ChangeState(td::StateType::Idle);
        return;
    }
    unit->MoveAction(walk.front());
    unit->SetPathList(std::move(walk), [] {});
}
