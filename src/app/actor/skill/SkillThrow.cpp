/*
 * Searches for the longest walkable throw, then starts it as a timed move that replaces the one
 * running under the same tag.
 */
#include "app/actor/skill/SkillThrow.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/skill/ActorMoveTo.h"
#include "app/actor/skill/SkillBase.h"
#include "app/utils/constants/GameConstants.h"
#include "native/CGameTileMap.h"

#include <algorithm>

void ThrowActor(ActorBase& actor, const engine::Vec2& direction, double longest) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return;
    }
    const engine::Vec2 from = actor.getPosition();
    double push = longest;
    engine::Vec2 to = push > 0 ? from + direction * float(push) : from;
    // With `longest` 25 and a step of 10 the loop tries 25, 15 and 5, then reaches -5 and stops at
    // the start point. The clamp below turns that -5 into 0, so the duration is not negative.
    while (push > 0 && !map->IsLineWalkable(from, to)) {
        push -= SkillBase::kHitBackStep;
        to = push > 0 ? from + direction * float(push) : from;
    }
    push = std::max(0.0, push);
    actor.stopActionByTag(td::HitBackActionTag);
    auto move = ActorMoveTo::create(float(push / SkillBase::kHitBackSpeed), to);
    move->setTag(td::HitBackActionTag);
    actor.runAction(move);
}
