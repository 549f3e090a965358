#include "app/actor/skill/ExtremeCold.h"

#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/SkillThrow.h"

#include <cmath>

void ExtremeCold::DidHit(ActorBase* target, EffectBase* effect) {
    AreaSkill::DidHit(target, effect);
    if (target && target->IsCanBeMoved()) {
        HitBack(target);
    }
}

void ExtremeCold::HitBack(ActorBase* actor) {
    if (!actor) {
        return;
    }
    const engine::Vec2 away = actor->getPosition() - m_skillPos.value_or(actor->getPosition());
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
    // 30, 60 or 90 drawn; the first try is 10 shorter: 20, 50 or 80 px at most.
    ThrowActor(*actor, direction, 30.0 * RandomInt(1, 3) - kHitBackStep);
}
