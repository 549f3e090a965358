/*
 * Fires a burst of bullets for each "shoot" event, while the cast itself only chooses the aimed
 * animation and starts a rate-limited sound. The first bullet enters the map at once and the
 * others wait in a sequence run by the map. The muzzle flash is held weakly between shots, so it
 * can be replayed while it lasts and is removed when the skill exits.
 */
#include "app/actor/skill/normal/GunNormalSkill.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "engine/action/Actions.h"
#include "native/CGameTileMap.h"
#include "native/SkeletonUnit.h"

#include <vector>

GunNormalSkill::GunNormalSkill(ActorBase* owner, int id, SkillInfo record)
    : NormalSkill(owner, id, std::move(record)) {
    // The base counts hits up to this number: hits 1 to 5 return early, and the sixth resets the
    // count and rolls the buffs.
    m_iJudgeHitTime = SHOOT_COUNT;
}

void GunNormalSkill::OnExit() {
    if (auto flash = m_pShootEffect.lock()) {
        flash->SetRemove();
    }
    m_pShootEffect.reset();
    NormalSkill::OnExit();
}

bool GunNormalSkill::Execute(std::function<void()> endCallback) {
    std::string name = AimedAnimation();
    PlayGunSound();
    return CastAnimation(name, std::move(endCallback));
}

void GunNormalSkill::PlayGunSound() {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner || m_bIsPlayingSound) {
        return;
    }
    PlayAttackSound();
    m_bIsPlayingSound = true;
    // The timer holds the skill weakly, so a skill destroyed within the second is neither kept
    // alive nor touched.
    std::weak_ptr<SkillBase> self = weak_from_this();
    owner->scheduleOnce(
        [self] {
            if (auto skill = std::static_pointer_cast<GunNormalSkill>(self.lock())) {
                skill->m_bIsPlayingSound = false;
            }
        },
        kSoundGap);
}

void GunNormalSkill::Shoot() {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return;
    }
    // The kept flash may have been removed meanwhile: it is used only while it is still on
    // this unit.
    engine::Ptr<EffectBase> flash = m_pShootEffect.lock();
    // A flash still on the unit is replayed from its own skeleton; creating one per shot would
    // stack them.
    if (flash && !flash->IsRemove() && flash->getParent()) {
        if (auto* skeleton = dynamic_cast<native::SkeletonUnit*>(flash->GetContentNode())) {
            skeleton->PlayAni("animation", false);
        }
    } else if (m_atkEffect != 0) {
        flash = EffectManager::GetInstance()->CreateEffect(m_atkEffect, owner.get());
        m_pShootEffect = flash;
        if (flash) {
            flash->AddToActor(owner.get());
        }
    }
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    // The flash above needs neither a track effect nor a map, but the bullets need both.
    if (m_trackEffect == 0 || !map) {
        return;
    }
    ActorBase* target = owner->GetEnemy();
    // The launch point is read once, so late bullets start where the gun was at the event, even if
    // the unit has moved.
    engine::Vec2 launch = GetShootPos();
    std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
    for (int k = 0; k < SHOOT_COUNT; ++k) {
        engine::Ptr<EffectBase> bullet = CreateSkillEffect(m_trackEffect, target, launch);
        if (!bullet) {
            return;
        }
        if (k == 0) {
            bullet->AddToMap(map);
            continue;
        }
        // The later bullets belong to the map: they still fly when the gunner dies meanwhile.
        steps.push_back(engine::DelayTime::create(kBulletGap * float(k)));
        // The waits add up within the sequence: 0.05 s and then 0.10 s put bullet 2 at 0.15 s. The
        // captured pointer keeps the bullet alive until its turn.
        steps.push_back(engine::CallFuncN::create([bullet](engine::Node* mapNode) {
            if (auto* tileMap = dynamic_cast<native::CGameTileMap*>(mapNode)) {
                bullet->AddToMap(tileMap);
            }
        }));
    }
    map->runAction(engine::Sequence::createWithActions(std::move(steps)));
}
