#include "app/actor/state/TrackState.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "native/CGameTileMap.h"

#include <optional>
#include <vector>

namespace {

// Road type that only a unit chasing the own side's base may cross.
constexpr int kBaseApproachRoad = 100;

// The walk to `to`: straight where the line is walkable, else a path found; none (the unit
// queued for path finding) when this frame's path searches are used up.
std::optional<std::vector<engine::Vec2>> PlanWalk(native::CGameTileMap& map, Actor& unit,
                                                  engine::Vec2 to) {
    if (map.IsLineWalkable(unit.getPosition(), to)) {
        return std::vector<engine::Vec2>{to};
    }
    ActorManager* registry = ActorManager::GetInstance();
    if (registry->UpdateFindPathCount(unit.getTag())) {
        return unit.FindPath(to);
    }
    registry->AddToWaitFindPathVec(unit.getTag());
    return std::nullopt;
}

}  // namespace

void TrackState::Update(float) {
    Actor* unit = ChaseChecks();
    if (!unit) {
        return;
    }
    GameDataManager* battle = GameDataManager::GetInstance();
    native::CGameTileMap* map = battle->GetGameMap();
    ActorBase* enemy = unit->GetEnemy();
    if (!enemy || !enemy->IsCanAttacked() || !unit->IsInViewRange(enemy).first || !map) {
        LoseEnemy();
        return;
    }
    auto keepEnemy = enemy->getPtr();
    if (enemy->GetType() == td::ActorType::Home) {
        // A creature that can be reached takes over from the base.
        if (ActorBase* other = unit->FindEnemy(enemy)) {
            std::optional<std::vector<engine::Vec2>> walk =
                PlanWalk(*map, *unit, other->getPosition());
            if (!walk) {
                return;
            }
            if (!walk->empty()) {
                unit->SetEnemy(other);
                unit->SetTempTargetPos(other->getPosition());
            }
        }
    }
    if (unit->IsInAttackRange(enemy)) {
        ReachEnemy();
        return;
    }
    engine::Vec2 target = enemy->getPosition();
    unit->SetTempTargetPos(target);
    if (target == unit->getPosition()) {
        ReachEnemy();
        return;
    }
    bool opened = enemy->GetType() == td::ActorType::Home &&
                  enemy->GetGroupType() == td::GroupType::Self &&
                  !battle->IsAllPassBlock(kBaseApproachRoad);
    if (opened) {
        map->AddPassableRoadType(kBaseApproachRoad);
    }
    std::optional<std::vector<engine::Vec2>> walk = PlanWalk(*map, *unit, target);
    if (opened) {
        map->RemovePassableRoadType(kBaseApproachRoad);
    }
    if (!walk) {
        return;
    }
    if (walk->empty()) {
        GiveUp();
        return;
    }
    unit->MoveAction(walk->front());
    unit->SetPathList(std::move(*walk), [] {});
}
