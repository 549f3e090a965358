#include "app/actor/skill/ExtremeCold.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/ActorMoveTo.h"
#include "app/utils/constants/GameConstants.h"
#include "native/CGameTileMap.h"

#include <cmath>

void ExtremeCold::DidHit(ActorBase* target, EffectBase* effect) {
    AreaSkill::DidHit(target, effect);
    if (target && target->IsCanBeMoved()) {
        HitBack(target);
    }
}

void ExtremeCold::HitBack(ActorBase* actor) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!actor || !map) {
        return;
    }
    const engine::Vec2 from = actor->getPosition();
    const engine::Vec2 away = from - m_skillPos.value_or(from);
    const double length = std::hypot(away.x, away.y);
    engine::Vec2 direction;
    if (length > 0) {
        direction = away * float(1 / length);
    } else {
        // On the skill point itself: the way the caster faces (right without a caster).
        auto* caster =
            dynamic_cast<Actor*>(ActorManager::GetInstance()->FindActorByTag(m_iActorTag));
        direction = {caster && caster->GetDirType() == td::DirType::Left ? -1.f : 1.f, 0.f};
    }
    double push = 30.0 * RandomInt(1, 3);
    engine::Vec2 to = from;
    do {
        push -= kHitBackStep;
        to = push > 0 ? from + direction * float(push) : from;
    } while (push > 0 && !map->IsLineWalkable(from, to));
    push = std::max(0.0, push);
    actor->stopActionByTag(td::HitBackActionTag);
    auto move = ActorMoveTo::create(float(push / kHitBackSpeed), to);
    move->setTag(td::HitBackActionTag);
    actor->runAction(move);
}
