/*
 * Runs the caster in a straight line to the enemy's position at the cast and strikes that enemy
 * once on contact. Execute starts the move action and sets m_bIsExecuting; Update watches the
 * distance while the flag is set and calls Hit, which knocks the enemy back, deals the damage and
 * clears the flag. The action runs on to its end even after a strike, and only its last step calls
 * ExecuteOver and the end callback. The direction stored at the cast also steers the knock-back.
 */
#include "app/actor/skill/Charge.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/skill/ActorMoveTo.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "native/CGameTileMap.h"

#include <algorithm>

bool Charge::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    engine::Ptr<ActorBase> owner = GetActor();
    ActorBase* enemy = GetOwnerEnemy();
    if (!enemy || !enemy->IsCanAttacked()) {
        return false;
    }
    if (!monsterskill::IsFighter(*enemy)) {
        return false;
    }
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    // A wall in between closes the skill for the check gap, while the failures above leave the
    // check time alone.
    if (!map || !map->IsLineWalkable(owner->getPosition(), enemy->getPosition())) {
        ResetCheckTime();
        return false;
    }
    return true;
}

bool Charge::Execute(std::function<void()> endCallback) {
    Actor* unit = GetUnit();
    // The whole test is repeated at the cast, because the enemy may have died or moved behind a
    // wall since an earlier check.
    if (!unit || !IsTriggered()) {
        return Decline(endCallback);
    }
    m_fStartTime = 0;
    const engine::Vec2 from = unit->getPosition();
    const engine::Vec2 to = unit->GetEnemy()->getPosition();
    const float length = from.distance(to);
    // From (0, 0) to (300, 400) the length is 500, the direction (0.6, 0.8) and the rush lasts 500
    // / 400 = 1.25 s. With both on one point the vector stays zero, which avoids a division by
    // zero and is handled in HitBack.
    m_rushDir = length > 0 ? (to - from) * (1 / length) : engine::Vec2();

    // The action holds a shared pointer, so the skill outlives the rush even if its owner lets go
    // of it.
    auto self = std::static_pointer_cast<Charge>(shared_from_this());
    unit->runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(ActorMoveTo::create(float(length / ChargeSpeed), to)),
        engine::CallFunc::create([self, endCallback = std::move(endCallback)] {
            // Needed for a rush that met nobody: without it Update would go on looking for a
            // contact after the run.
            self->m_bIsExecuting = false;
            self->ExecuteOver();
            if (endCallback) {
                endCallback();
            }
        })));

    unit->SetDirType(from.x < to.x ? td::DirType::Right : td::DirType::Left);
    const std::string name = monsterskill::TableRecord(*this).skill_name;
    if (!name.empty()) {
        unit->PlayAnimation(name, true);
    }
    G_SoundUtil().PlaySound(kSound);
    m_bIsExecuting = true;
    return true;
}

void Charge::Update(float dt) {
    SkillBase::Update(dt);
    if (!m_bIsExecuting) {
        return;
    }
    engine::Ptr<ActorBase> owner = GetActor();
    ActorBase* enemy = GetOwnerEnemy();
    // Both sides are squared: an offset of (30, 40) gives 900 + 1600 = 2500 and still counts as
    // contact.
    if (enemy && (enemy->getPosition() - owner->getPosition()).lengthSquared() <= kContactSQ) {
        Hit();
    }
}

void Charge::Hit() {
    engine::Ptr<ActorBase> owner = GetActor();
    ActorBase* enemy = GetOwnerEnemy();
    if (!m_bIsExecuting || !enemy) {
        return;
    }
    HitBack(enemy, HitBackDis);
    td::ActorParams params = td::CreateActorParams(*owner);
    if (td::HurtEnemy(&params, enemy, m_iSkillRatio, m_iSkillFixed, IsMustHit())) {
        DidHit(enemy);
    }
    // Cleared whether or not HurtEnemy succeeded, so a rush gets one attempt and the next frame
    // within 50 px does not strike again.
    m_bIsExecuting = false;
}

void Charge::HitBack(ActorBase* target, double distance) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!target || !map || !target->IsCanBeMoved()) {
        return;
    }
    const engine::Vec2 from = target->getPosition();
    engine::Vec2 direction = m_rushDir;
    if (direction.lengthSquared() == 0) {
        // No rush (caster and enemy on one point): away from the caster, else the way it faces.
        engine::Ptr<ActorBase> owner = GetActor();
        engine::Vec2 away = owner ? from - owner->getPosition() : engine::Vec2();
        if (away.lengthSquared() > 0) {
            direction = away.normalized();
        } else {
            Actor* unit = GetUnit();
            direction = {unit && unit->GetDirType() == td::DirType::Left ? -1.f : 1.f, 0.f};
        }
    }
    // Shorter in steps until the push ends on walkable ground without crossing a wall; at 0 the
    // target stays where it is.
    double dis = distance;
    engine::Vec2 to = from;
    do {
        // The step comes off before the first test: 200 asked for tries 190, then 180 and so on.
        // The clamp ends the loop at exactly 0, where `to` equals the starting point.
        dis = std::max(0.0, dis - kHitBackStep);
        to = from + direction * float(dis);
    } while (dis > 0 && !(map->IsWalkable(map->GetTilePosFromPixelPos(to)) &&
                          map->IsLineWalkable(from, to)));
    // A push still running is stopped first, otherwise two moves would pull the target to
    // different points. A full 190 px push takes about 0.32 s.
    target->stopActionByTag(td::HitBackActionTag);
    auto push = ActorMoveTo::create(float(dis / HitBackSpeed), to);
    push->setTag(td::HitBackActionTag);
    target->runAction(push);
}
