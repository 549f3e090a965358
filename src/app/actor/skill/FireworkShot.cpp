/*
 * Plays the cast sound when the skill starts and, at the shoot step, puts a flash on the caster
 * and a projectile on the map whose curve is set to end at the enemy.
 */
#include "app/actor/skill/FireworkShot.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/effect/EffectManager.h"
#include "app/effect/attribute/ParabolaAttribute.h"
#include "app/utils/SoundUtil.h"
#include "native/CGameTileMap.h"

bool FireworkShot::Execute(std::function<void()> endCallback) {
    SkillBase::Execute(std::move(endCallback));
    G_SoundUtil().PlaySound(kSound);
    return true;
}

void FireworkShot::Shoot() {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return;
    }
    const SkillInfo record = monsterskill::TableRecord(*this);
    // An id that is absent or 0 means no flash. The flash needs no enemy, so it is made even when
    // no shot follows.
    int flashId = record.atk_effect.value_or(0);
    if (flashId != 0) {
        if (auto flash = EffectManager::GetInstance()->CreateEffect(flashId, owner.get())) {
            flash->AddToActor(owner.get());
        }
    }
    int shotId = record.track_effect.value_or(0);
    ActorBase* enemy = owner->GetEnemy();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (shotId == 0 || !enemy || !map) {
        return;
    }
    if (auto shot = CreateSkillEffect(shotId, enemy, GetShootPos())) {
        // The curve's point is an offset from the start: the enemy's distance from the caster,
        // above the entry's own height.
        if (auto* curve = monsterskill::FirstAttribute<ParabolaAttribute>(*shot)) {
            // With the caster at (100, 50), the enemy at (400, 80) and an entry of (0, 120), the
            // offset becomes (300, 150): x is replaced, y is added to.
            engine::Vec2 offset = curve->m_pos.value_or(engine::Vec2());
            offset.x = enemy->getPositionX() - owner->getPositionX();
            offset.y += enemy->getPositionY() - owner->getPositionY();
            curve->m_pos = offset;
        }
        shot->AddToMap(map);
    }
}
