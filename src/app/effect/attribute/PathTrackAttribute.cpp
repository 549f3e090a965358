/*
 * Plans a path when activated, then walks its waypoints one by one, removing each as it is
 * reached. The target is remembered by tag and its life is checked on every step; once it is dead
 * or gone, Plan chooses again through FindTarget. The walk ends when the last waypoint is reached,
 * or when planning finds no target, map or path.
 */
#include "app/effect/attribute/PathTrackAttribute.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/effect/EffectBase.h"
#include "native/CGameTileMap.h"
#include "native/PulibcFunc.h"

PathTrackAttribute::PathTrackAttribute(EffectBase* effect, double timeNext,
                                       std::optional<double> speed, bool /*rotate: no use*/,
                                       bool refind)
    : TrackAttribute(td::AttributeType::Track, effect, timeNext, speed, refind) {}

// The tag is looked up on each call instead of keeping a pointer, so an actor that has been
// removed is simply not found.
bool PathTrackAttribute::IsTargetAlive() const {
    ActorBase* target = ActorManager::GetInstance()->FindActorByTag(m_iTargetTag);
    return target && !target->IsDead();
}

ActorBase* PathTrackAttribute::FindTarget() {
    if (IsTargetAlive()) {
        return ActorManager::GetInstance()->FindActorByTag(m_iTargetTag);
    }
    return TrackAttribute::FindTarget();
}

// A failed plan has already set the attribute over, so callers only need to stop. A successful one
// replaces the remaining waypoints with a path from where the effect stands now.
bool PathTrackAttribute::Plan() {
    ActorBase* target = FindTarget();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!target || !map) {
        SetOver();
        return false;
    }
    m_iTargetTag = target->getTag();
    m_targetPos = target->GetBeHitPos();
    m_startPos = m_pEffect->getPosition();
    m_waypoints = map->FindPath(m_startPos, m_targetPos);
    if (m_waypoints.empty()) {
        SetOver();
        return false;
    }
    // Planned towards a body: nobody lives to plan towards; wait before looking again.
    m_replanWait = target->IsDead() ? kReplanGap : 0;
    return true;
}

void PathTrackAttribute::Active() {
    AttributeBase::Active();
    Plan();
}

void PathTrackAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (!m_bActive || m_bOver) {
        return;
    }
    if (!IsTargetAlive()) {
        // A plan towards a living target leaves the wait at 0, so the first step after its death
        // plans at once. After a plan towards a dead one, steps of 0.25 s plan again on the
        // fourth. Between plans the walk goes on along the old waypoints.
        m_replanWait -= dt;
        if (m_replanWait <= 0 && !Plan()) {
            return;
        }
    }
    if (m_waypoints.empty()) {
        SetOver();
        return;
    }
    const native::PulibcFunc* directions = native::PulibcFunc::GetInstance();
    const engine::Vec2 next = m_waypoints.front();
    const engine::Vec2 pos = m_pEffect->getPosition();
    const engine::Vec2 stepped = pos + (next - pos).normalized() * float(m_speed * dt);
    // A waypoint counts as reached when the step would change the direction towards it, that is,
    // when it would be overshot. With 3 pixels left and a step of 5, the effect is put on the
    // waypoint and the other 2 pixels are dropped, not carried into the next leg.
    if (pos != next &&
        directions->GetDirection(stepped, next) == directions->GetDirection(pos, next)) {
        m_pEffect->setPosition(stepped);
    } else {
        m_pEffect->setPosition(next);
        m_waypoints.erase(m_waypoints.begin());
        if (m_waypoints.empty()) {
            SetOver();
        }
    }
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    // The depth follows the new y position, and only for an effect that is a direct child of the
    // tile map.
    if (map && m_pEffect->getParent() == map->GetTileMap()) {
        map->reorderChild(m_pEffect, map->DepthZOrder(m_pEffect->getPositionY()));
    }
}
