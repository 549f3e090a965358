/*
 * Splits the death into two stages. Once TakeDeath reports it, Work plays the blast where the unit
 * stands and schedules _Linger, which puts the area on the same point. The area's collision
 * reports reach m_areaBuffs through DidCollide, and both the area's end and Inactive clear what
 * was given.
 */
#include "app/actor/skill/passive/DeadPassive.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/SkillSteps.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "native/CGameTileMap.h"

void DeadPassive::Inactive() {
    OnClearTerrain();
    m_bActive = false;
}

void DeadPassive::Update(float dt) {
    SkillBase::Update(dt);
    if (skillsteps::TakeDeath(*this, m_bActive)) {
        Work();
    }
}

void DeadPassive::Work() {
    engine::Ptr<ActorBase> owner = GetActor();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!owner || !map) {
        return;
    }
    engine::Vec2 point = owner->getPosition();
    if (auto blast = CreateSkillEffect(m_atkEffect, nullptr, point)) {
        blast->AddToMap(map);
    }
    // The map's timer may fire after the skill is gone, so it holds a weak reference and then does
    // nothing. The point is captured by value because the unit may no longer exist after the
    // delay.
    std::weak_ptr<SkillBase> weak = weak_from_this();
    map->scheduleOnce(
        [weak, point] {
            if (auto self = weak.lock()) {
                static_cast<DeadPassive&>(*self)._Linger(point);
            }
        },
        kAreaDelay);
}

void DeadPassive::_Linger(const engine::Vec2& point) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map || m_trackEffect == 0) {
        return;
    }
    // The fallen unit's numbers while it is still registered; the area hurts nobody without.
    ActorBase* owner = ActorManager::GetInstance()->FindActorByTag(m_iActorTag);
    auto area = EffectManager::GetInstance()->CreateEffect(m_trackEffect, owner, nullptr, point);
    if (!area) {
        return;
    }
    area->SetSkill(shared_from_this());
    std::weak_ptr<SkillBase> weak = weak_from_this();
    area->SetEndCallback([weak] {
        if (auto self = weak.lock()) {
            static_cast<DeadPassive&>(*self).OnClearTerrain();
        }
    });
    area->AddToMap(map);
}

void DeadPassive::DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) {
    // The second group is at index 1, so a record with fewer than two groups gives no area buffs.
    // A null effect is accepted as a live report.
    if (m_pData.buff_id.size() < 2 || (effect && effect->IsRemove())) {
        return;
    }
    m_areaBuffs.Report(actors, m_pData.buff_id[1]);
}

void DeadPassive::ClearLeavers(const std::vector<ActorBase*>& actors) {
    m_areaBuffs.ClearLeavers(actors);
}

void DeadPassive::OnClearTerrain() {
    m_areaBuffs.Clear();
}
