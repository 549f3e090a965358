/*
 * Fixes the launch point and the list of targets at the cast, then sends the projectiles from a
 * timer on the battle map. Targets are carried as tags and looked up again at launch, since units
 * may leave the battle during the delay.
 */
#include "app/actor/skill/PoisonRain.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/effect/EffectBase.h"
#include "native/CGameTileMap.h"

bool PoisonRain::Execute(std::function<void()> endCallback) {
    SkillBase::Execute(std::move(endCallback));
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    // The inherited cast has already run by now, so the cool-down is spent even when no projectile
    // can follow.
    if (!GetActor() || !map || m_trackEffect == 0) {
        return true;
    }
    const engine::Vec2 from = GetShootPos();
    std::vector<int> tags;
    for (const auto& [tag, actor] : GetOpposingActors()) {
        if (!actor->IsDead()) {
            tags.push_back(tag);
        }
    }
    if (tags.empty()) {
        return true;
    }
    // A strong reference, because the timer belongs to the map: the skill has to live until Rain()
    // has run, even if its caster drops it.
    auto self = std::static_pointer_cast<PoisonRain>(shared_from_this());
    monsterskill::RunOnMapAfter(kDelay, [self, from, tags] { self->Rain(from, tags); });
    return true;
}

void PoisonRain::Rain(const engine::Vec2& from, const std::vector<int>& tags) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return;
    }
    ActorManager* registry = ActorManager::GetInstance();
    for (int tag : tags) {
        // A unit that died meanwhile still gets its drop; one that left the battle does not.
        if (ActorBase* target = registry->FindActorByTag(tag)) {
            if (auto drop = CreateSkillEffect(m_trackEffect, target, from)) {
                drop->AddToMap(map);
            }
        }
    }
}
