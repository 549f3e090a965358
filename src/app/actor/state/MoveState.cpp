/*
 * Walks the unit along its path and breaks off when an enemy is found. Update plans one walk, sets
 * m_bStartMove and then waits; the walk's callback, MoveOver, either takes the next path point and
 * clears that flag, or sets m_bMoveOver, which the next update turns into Idle and a MonsterStop
 * event. Enemy searches and path finding first ask the registry, and a refusal ends the frame.
 * Collecting soldiers also swap the ends of their path on arrival.
 */
#include "app/actor/state/MoveState.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/ShadeHole.h"
#include "app/actor/Soldier.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/MapView.h"
#include "native/CGameTileMap.h"

#include <cmath>

void MoveState::OnEnter() {
    m_bStartMove = false;
    m_bMoveOver = false;
    m_findEnemyStartTime = 0;
}

void MoveState::Update(float dt) {
    Actor* unit = GetUnit();
    m_findEnemyStartTime += dt;
    if (unit->IsNothingnessState()) {
        ChangeState(td::StateType::Idle);
        return;
    }
    if (StandardChecks()) {
        return;
    }
    GameDataManager* battle = GameDataManager::GetInstance();
    ActorManager* registry = ActorManager::GetInstance();
    if (m_findEnemyStartTime >= m_findEnemyTime) {
        // The timer is not reset on a refusal, so the next update asks again; until then no new
        // leg is planned either.
        if (!registry->UpdateFindEnemyCount(unit->getTag())) {
            registry->AddToWaitFindEnemyVec(unit->getTag());
            return;
        }
        m_findEnemyStartTime = 0;
        // On PvP maps a unit of any type looks for enemies, elsewhere only soldiers and monsters
        // do.
        bool looks = battle->IsMapTypeOneOf({td::MapType::PVP, td::MapType::PVPGuild}) ||
                     unit->GetType() == td::ActorType::Soldier ||
                     unit->GetType() == td::ActorType::Monster;
        if (unit->IsCanAttack() && unit->GetBehaveType() != td::BehaveType::Collect && looks) {
            ActorBase* enemy = unit->GetEnemy();
            if (!enemy || !enemy->IsCanAttacked() || enemy->GetType() == td::ActorType::Home ||
                enemy->GetType() == td::ActorType::FangYuTa) {
                enemy = unit->FindEnemy();
            }
            if (enemy && enemy->IsCanAttacked()) {
                if (unit->IsInAttackRange(enemy)) {
                    unit->SetEnemy(enemy);
                    ChangeState(battle->IsMapTypeOneOf({td::MapType::Endless})
                                    ? td::StateType::Attack
                                    : td::StateType::MoveToHole);
                } else {
                    // The enemy's position replaces the path point as temporary target, so the
                    // walk toward that point has to end first.
                    unit->StopMove();
                    unit->SetEnemy(enemy);
                    unit->SetTempTargetPos(enemy->getPosition());
                    ChangeState(td::StateType::Track);
                }
                return;
            }
        }
    }
    if (m_bMoveOver) {
        // Idle is asked for before the event goes out, so a state that a trigger sets in answer is
        // not overwritten by it.
        int id = unit->GetID();
        int pathId = unit->GetPathId();
        ChangeState(td::StateType::Idle);
        TriggerManager::GetInstance()->SendEvent(TriggerEvent(
            td::ConditionType::MonsterStop, {{"monsterId", id}, {"pathId", pathId}}));
        return;
    }
    if (m_bStartMove) {
        return;
    }
    native::CGameTileMap* map = battle->GetGameMap();
    if (!map) {
        return;
    }
    engine::Vec2 target = unit->GetTempTargetPos();
    engine::Vec2 current = unit->getPosition();
    std::vector<engine::Vec2> walk;
    // A clear straight line needs no path finding and so does not ask the registry for it.
    if (map->IsLineWalkable(current, target)) {
        walk = {target};
    } else {
        if (!registry->UpdateFindPathCount(unit->getTag())) {
            registry->AddToWaitFindPathVec(unit->getTag());
            return;
        }
        walk = unit->FindPath(target);
    }
    // An empty walk has three cases. In the target's tile but at another pixel, the unit steps
    // straight to the target. On a tile that is not walkable, it first goes to the point
    // GetValidPos gives for its blocks. Otherwise there is no way and it goes Idle.
    if (walk.empty()) {
        if (map->GetTilePosFromPixelPos(target) == map->GetTilePosFromPixelPos(current) &&
            !(target == current)) {
            walk = {target};
        } else if (!map->IsWalkable(map->GetTilePosFromPixelPos(current))) {
            std::vector<engine::Value> blocks;
            for (const std::string& block : unit->GetCanMoveBlocks()) {
                blocks.emplace_back(block);
            }
            walk = {td::GetValidPos(*map, blocks, current)};
        } else {
            ChangeState(td::StateType::Idle);
            return;
        }
    }
    // The first point has to be read before the list is moved away in the next statement.
    unit->MoveAction(walk.front());
    unit->SetPathList(std::move(walk), [this] { MoveOver(); });
    m_bStartMove = true;
}

void MoveState::MoveOver() {
    Actor* unit = GetUnit();
    engine::Vec2 final = unit->GetFinalTargetPos();
    engine::Vec2 current = unit->getPosition();
    if (current == final) {
        m_bMoveOver = true;
        // m_bMoveOver stays set for collectors too: they pass through Idle, which takes the first
        // leg of the way back.
        if (unit->GetBehaveType() == td::BehaveType::Collect &&
            unit->GetType() == td::ActorType::Soldier) {
            _TurnBack();
        }
        return;
    }
    WalkOnAlongPath(m_bStartMove, m_bMoveOver);
}

// GetInverted tells which end was reached: false means the back of the path, where a load is
// picked up, true the front, where it is handed in. With 5 points, arriving at the back sets the
// count to 5 and the final target to the first point; arriving at the front sets the count to 1
// and the final target to the fifth. The direction flips in both cases, and is all that changes
// without a map or path.
void MoveState::_TurnBack() {
    Actor* unit = GetUnit();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    const auto& path = unit->GetPath();
    if (!map || !path || path->empty()) {
        unit->SetInverted(!unit->GetInverted());
        return;
    }
    bool inverted = unit->GetInverted();
    auto* soldier = dynamic_cast<Soldier*>(unit);
    if (inverted) {
        unit->SetCurPathCount(1);
        unit->SetFinalTargetPos(map->GetPixelPosFromTilePos(path->back()));
        if (soldier) {
            auto [type, amount] = soldier->HandinCollectionRes();
            if (type == td::ResourceType::ZiYuan) {
                GameDataManager::GetInstance()->UpdateCurResCount(amount);
            } else {
                GameDataManager::GetInstance()->UpdateNeedResCount(type, amount);
            }
        }
    } else {
        engine::Vec2 current = unit->getPosition();
        for (const auto& [tag, actor] :
             ActorManager::Snapshot(ActorManager::GetInstance()->GetNeutralityVec())) {
            if (actor->GetType() != td::ActorType::ShadeHole) {
                continue;
            }
            engine::Size size = actor->getContentSize();
            engine::Vec2 p = actor->getPosition();
            // The hole's position is taken as the centre of its box: one 60 wide at x 100 covers x
            // 70 to 130, edges included. The first hole that matches supplies the load.
            if (std::fabs(current.x - p.x) <= size.width / 2 &&
                std::fabs(current.y - p.y) <= size.height / 2) {
                auto* hole = static_cast<ShadeHole*>(actor.get());
                if (soldier) {
                    soldier->SetCollectionRes(hole->GetResourceType(), hole->GetSingleNum());
                }
                break;
            }
        }
        unit->SetCurPathCount(int(path->size()));
        unit->SetFinalTargetPos(map->GetPixelPosFromTilePos(path->front()));
    }
    unit->SetInverted(!inverted);
}
