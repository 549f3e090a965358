/*
 * Launches the tower's flash and projectile in a single call, with no timed steps. It takes its
 * effect ids and launch point from the helpers of the other building skill.
 */
#include "app/actor/skill/normal/HomeSkill2.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/skill/normal/HomeSkill.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "native/CGameTileMap.h"

bool HomeSkill2::Execute(std::function<void()> endCallback) {
    engine::Ptr<ActorBase> owner = GetActor();
    ActorBase* target = owner ? owner->GetEnemy() : nullptr;
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    // The owner needs no test of its own: a null owner leaves the target null.
    bool cast = target && target->IsCanAttacked() && map;
    if (cast) {
        BuildingEffects ids = BuildingEffectsOf(m_pData);
        EffectManager* effects = EffectManager::GetInstance();
        engine::Vec2 launch = BuildingShootPos(*owner);
        // An effect id of 0 means no effect, here and for the projectile.
        if (auto flash = ids.atk ? effects->CreateEffect(ids.atk, owner.get(), nullptr, launch)
                                 : nullptr) {
            flash->AddToMap(map);
        }
        if (auto shot = ids.track ? effects->CreateEffect(ids.track, owner.get(), target, launch)
                                  : nullptr) {
            shot->AddToMap(map);
        }
    }
    // Runs whether or not a shot was made; only the return value tells the two apart.
    if (endCallback) {
        endCallback();
    }
    return cast;
}
