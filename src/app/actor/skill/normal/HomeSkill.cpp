/*
 * Casts a building's bolt as a timed sequence on the map: charge-up now, bolt, impact, then the
 * end callback. The launch and aim points and the effect ids are fixed at the cast and copied into
 * the steps. The owner is instead looked up by tag at each step, so nothing depends on the
 * building still standing. The two helpers for the launch point and the effect ids are also used
 * by the tower's other shot.
 */
#include "app/actor/skill/normal/HomeSkill.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/utils/MathUtils.h"
#include "engine/action/Actions.h"
#include "native/CGameTileMap.h"
#include "native/SkeletonUnit.h"

engine::Vec2 BuildingShootPos(const ActorBase& owner) {
    engine::Vec2 point = owner.getPosition() + owner.FindBonePos("bone_shoot");
    if (native::SkeletonUnit* skeleton = owner.GetSkeleton()) {
        engine::Vec2 inside = skeleton->getPosition();
        // The skeleton's offset is in the owner's own space, so it is scaled first: an offset of
        // (10, 20) on an owner with scale (-1, 1) adds (-10, 20).
        point += engine::Vec2(inside.x * owner.getScaleX(), inside.y * owner.getScaleY());
    }
    return point;
}

BuildingEffects BuildingEffectsOf(const SkillInfo& record) {
    std::optional<SkillInfo> fresh = SkillInfoManager::GetInstance()->GetInfo(record.id);
    // The reference points into the local copy or the argument; both outlive the return, which
    // copies plain ids with 0 for a missing one.
    const SkillInfo& row = fresh ? *fresh : record;
    return {row.atk_effect.value_or(0), row.track_effect.value_or(0),
            row.hurt_effect.value_or(0)};
}

bool HomeSkill::Execute(std::function<void()> endCallback) {
    engine::Ptr<ActorBase> owner = GetActor();
    ActorBase* target = owner ? owner->GetEnemy() : nullptr;
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    // Without an attackable target or a map nothing is shown, but the callback still runs so that
    // a waiting caller is released. A null owner also ends here, since it leaves the target null.
    if (!target || !target->IsCanAttacked() || !map) {
        if (endCallback) {
            endCallback();
        }
        return false;
    }
    BuildingEffects ids = BuildingEffectsOf(m_pData);
    EffectManager* effects = EffectManager::GetInstance();
    engine::Vec2 launch = BuildingShootPos(*owner);
    if (ids.atk != 0) {
        if (auto charge = effects->CreateEffect(ids.atk, owner.get(), nullptr, launch)) {
            charge->AddToMap(map);
        }
    }
    // Taken once, so the bolt and the impact go to this point even if the target walks away or
    // dies.
    engine::Vec2 aim = target->GetBeHitPos();
    int ownerTag = m_iActorTag;
    // The owner is read again at each step (it may have gone); the steps belong to the map.
    auto ownerNow = [ownerTag]() { return ActorManager::GetInstance()->FindActorByTag(ownerTag); };
    auto bolt = engine::CallFuncN::create([ids, launch, aim, ownerNow](engine::Node* node) {
        if (ids.track == 0) {
            return;
        }
        ActorBase* caster = ownerNow();
        auto created = EffectManager::GetInstance()->CreateEffect(
            ids.track, caster, caster ? caster->GetEnemy() : nullptr, launch);
        if (!created) {
            return;
        }
        // The node is the map, because the sequence is run on it below.
        created->AddToMap(static_cast<native::CGameTileMap*>(node));
        created->setRotation(float(GetAzimuth(launch, aim)));
        float width = created->GetContentSize().width - kBoltMargin;
        if (width > 0) {  // an effect without content keeps its scale
            // The effect is stretched to span the distance: with a content width of 220, less the
            // margin of 20, a distance of 300 gives a scale of 1.5.
            created->setScaleX(float(launch.distance(aim) / width));
        }
    });
    auto impact = engine::CallFuncN::create([ids, aim, ownerNow](engine::Node* node) {
        ActorBase* caster = ownerNow();
        if (ids.hurt == 0) {
            return;
        }
        if (auto created = EffectManager::GetInstance()->CreateEffect(
                ids.hurt, caster, caster ? caster->GetEnemy() : nullptr, aim)) {
            created->AddToMap(static_cast<native::CGameTileMap*>(node));
        }
    });
    // An early return in the bolt or impact leaves only that step, so the callback still comes 0.4
    // + 0.1 = 0.5 s after the cast.
    auto end = engine::CallFunc::create([endCallback = std::move(endCallback)] {
        if (endCallback) {
            endCallback();
        }
    });
    map->runAction(engine::Sequence::create(engine::DelayTime::create(kBoltDelay), bolt,
                                            engine::DelayTime::create(kImpactDelay), impact,
                                            end));
    return true;
}
