/*
 * Moves a dropped load each frame, either toward a soldier that attracted it or along its route.
 * The route in m_vPath holds tile points; _Drift turns one at a time into pixel waypoints in
 * m_PathVec and uses them up from the front. Update tries the flight first, and drifts and looks
 * for a soldier only when there is no living target. SetPath reads the load's position, so the
 * load must be placed before it is called.
 */
#include "app/actor/ZiYuan.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Soldier.h"
#include "app/utils/MathUtils.h"
#include "native/CGameTileMap.h"
#include "native/PulibcFunc.h"

namespace {

native::CGameTileMap* battleMap() {
    return GameDataManager::GetInstance()->GetGameMap();
}

/// `from` moved toward `to` by at most `step`.
engine::Vec2 stepToward(const engine::Vec2& from, const engine::Vec2& to, double step) {
    engine::Vec2 way = to - from;
    double length = way.length();
    // Ending exactly on the target prevents overshooting, and the zero test keeps the division
    // below from dividing by zero.
    if (length <= step || length == 0) {
        return to;
    }
    return from + way * float(step / length);
}

}  // namespace

ZiYuan::ZiYuan() : ActorBase(td::ActorType::ZiYuan, "") {}

void ZiYuan::SetPath(const std::vector<engine::Vec2>& tiles) {
    m_vPath.clear();
    m_PathVec.clear();
    m_pathCount = 1;
    native::CGameTileMap* map = battleMap();
    if (tiles.empty() || !map) {
        return;  // no route: it waits where it lies to be picked up
    }
    // The count is 1-based: with 10 tiles and a count of 4 the route starts at index 4, the fifth
    // tile. From a count of 9 on, only the counted tile itself is kept, so the route is not empty.
    int n = std::max(1, GetMinCountForPath(tiles, map->GetTilePosFromPixelPos(getPosition())));
    if (n >= int(tiles.size()) - 1) {
        m_vPath.push_back(tiles[n - 1]);
    } else {
        m_vPath.assign(tiles.begin() + n, tiles.end());
    }
}

void ZiYuan::Update(float dt) {
    ActorBase::Update(dt);
    if (m_pTarget && _FlyToTarget(dt)) {
        return;
    }
    _Drift(dt);
    if (IsRemove()) {
        return;
    }
    _Attract();
    if (native::CGameTileMap* map = battleMap(); map && getParent() == map) {
        // The smaller y is, the higher the draw order: on a map 2000 high, a load at y 500 gets
        // 1500 and covers one at y 800 with 1200.
        map->reorderChild(this, int(map->GetPiexlSize().height - getPositionY()));
    }
}

bool ZiYuan::_FlyToTarget(float dt) {
    ActorBase* target = ActorManager::GetInstance()->FindActorByTag(*m_pTarget);
    auto* soldier = dynamic_cast<Soldier*>(target);
    if (!soldier || soldier->IsDead()) {
        // The soldier is gone: back to drifting, toward the route's last point when the route
        // had been walked to its end.
        m_pTarget.reset();
        // The attraction cleared the waypoints; without this step back a finished count would
        // leave _Drift nothing to head for, and the load would never reach its removal.
        if (m_pathCount > int(m_vPath.size()) && !m_vPath.empty()) {
            m_pathCount = int(m_vPath.size());
        }
        return false;
    }
    engine::Vec2 here = getPosition();
    engine::Vec2 there = soldier->getPosition();
    if ((there - here).lengthSquared() <= kHandOverDistance * kHandOverDistance) {
        soldier->PickupCollectionRes(m_eResource, m_iNum);
        SetRemove(true);
        return true;
    }
    setPosition(stepToward(here, there, kFlightSpeed * dt));
    return true;
}

void ZiYuan::_Drift(float dt) {
    native::CGameTileMap* map = battleMap();
    if (!map) {
        return;
    }
    engine::Vec2 here = getPosition();
    if (m_PathVec.empty() && m_pathCount <= int(m_vPath.size())) {
        engine::Vec2 next = map->GetPixelPosFromTilePos(m_vPath[m_pathCount - 1]);
        m_PathVec = map->FindPath(here, next);
        if (m_PathVec.empty()) {
            m_PathVec.push_back(next);  // no way found: it drifts straight on
        }
        // Advanced as soon as a leg is planned, so during the last leg the count is already one
        // past the route's size.
        ++m_pathCount;
    }
    if (m_PathVec.empty()) {
        return;
    }
    native::PulibcFunc* pulibc = native::PulibcFunc::GetInstance();
    const engine::Vec2 p = m_PathVec.front();
    const engine::Vec2 moved = stepToward(here, p, m_iSpeed * dt);
    const int way = pulibc->GetDirection(here, p);
    // The step counts only while the direction to the waypoint stays the same and differs from
    // that of a zero distance; otherwise the waypoint is reached or passed, and the load is put
    // exactly on it.
    if (way != pulibc->GetDirection(p, p) && way == pulibc->GetDirection(moved, p)) {
        setPosition(moved);
        return;
    }
    setPosition(p);
    m_PathVec.erase(m_PathVec.begin());
    if (m_PathVec.empty() && m_pathCount > int(m_vPath.size())) {
        SetRemove(true);  // the end of the route: the load is lost
    }
}

void ZiYuan::_Attract() {
    const engine::Vec2 here = getPosition();
    // Takes the first soldier that qualifies in registry order, not the nearest.
    for (const auto& [tag, unit] : ActorManager::GetInstance()->GetSelfVec()) {
        auto* soldier = dynamic_cast<Soldier*>(unit.get());
        if (!soldier || soldier->GetType() != td::ActorType::Soldier || soldier->IsDead() ||
            soldier->IsAttractRes() ||
            (soldier->getPosition() - here).lengthSquared() >
                kAttractDistance * kAttractDistance ||
            soldier->GetCollectionRes().first != td::ResourceType::Non) {
            continue;
        }
        // Marks the soldier as taken, so that other loads pass it over.
        soldier->SetAttractRes(true);
        m_pTarget = tag;
        m_PathVec.clear();
        return;
    }
}
