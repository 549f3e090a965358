/*
 * Moves the caster next to a ranged enemy and strikes it, in steps queued on the battle map. The
 * trigger test stores the target's tag, Execute gives the self-buffs and queues the steps, Land
 * moves the hidden caster, and Strike shows it again and deals the damage. The tag and the buff
 * list are shared by these steps; Strike clears both, so it has to run last.
 */
#include "app/actor/skill/BlinkStrike.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectManager.h"
#include "app/utils/FunctionUtils.h"
#include "engine/action/Actions.h"
#include "native/CGameTileMap.h"

#include <cmath>
#include <numbers>

namespace {

bool isRanged(const ActorBase* actor) {
    td::CareerType career = actor->GetCareerType();
    return career == td::CareerType::Archer || career == td::CareerType::Caster;
}

}  // namespace

bool BlinkStrike::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    engine::Ptr<ActorBase> owner = GetActor();
    ActorBase* enemy = GetOwnerEnemy();
    ActorBase* target = nullptr;
    // A ranged current enemy is taken without a range test of its own here. Any other current
    // enemy starts a search for a ranged one, unless a taunt binds the caster. With no current
    // enemy there is no search at all.
    if (enemy && isRanged(enemy)) {
        target = enemy;
    } else if (enemy && !owner->IsTaunted()) {
        target = FindTarget();
    }
    if (!target) {
        ResetCheckTime();
        return false;
    }
    m_iTargetTag = target->getTag();
    return true;
}

// Takes the first match in the container's order, which need not be the nearest. Both sides of the
// range test are squared, which saves the root.
ActorBase* BlinkStrike::FindTarget() const {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return nullptr;
    }
    for (const auto& [tag, actor] : GetOpposingActors()) {
        if (actor == owner || !isRanged(actor.get()) || !actor->IsCanAttacked()) {
            continue;
        }
        if ((actor->getPosition() - owner->getPosition()).lengthSquared() <= m_iAtkRangeSQ) {
            return actor.get();
        }
    }
    return nullptr;
}

bool BlinkStrike::Execute(std::function<void()> endCallback) {
    Actor* unit = GetUnit();
    ActorBase* target = ActorManager::GetInstance()->FindActorByTag(m_iTargetTag);
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!unit || !map || !target || !target->IsCanAttacked()) {
        // The tag is dropped so that a declined cast leaves no target behind.
        m_iTargetTag.reset();
        return Decline(endCallback);
    }
    m_fStartTime = 0;
    unit->SetEnemy(target);
    const engine::Vec2 from = unit->getPosition();
    // Worked out before the blink and handed on to Strike, which sets it again after the landing.
    const td::DirType facing =
        from.x < target->getPositionX() ? td::DirType::Right : td::DirType::Left;
    unit->SetDirType(facing);
    // Buffs still listed from an earlier cast end first, so the list holds only what this cast
    // gives.
    ClearBuffs();
    for (const std::optional<int>& id : monsterskill::TableRecord(*this).get_buff_id) {
        if (!id || *id == 0) {
            continue;
        }
        if (std::shared_ptr<BuffBase> buff = BuffManager::GetInstance()->AddBuff(unit, *id)) {
            m_vBuffs.push_back(buff);
        }
    }
    Flash(from);
    // The caster vanishes at 0.2 s, lands at 0.7 s and strikes at 1.0 s. The shared pointer keeps
    // the skill alive until the last step has run.
    auto self = std::static_pointer_cast<BlinkStrike>(shared_from_this());
    map->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::CallFunc::create([self] {
            if (Actor* caster = self->GetUnit()) {
                caster->setVisible(false);
            }
        }),
        engine::DelayTime::create(0.5f), engine::CallFunc::create([self] { self->Land(); }),
        engine::DelayTime::create(0.3f),
        engine::CallFunc::create([self, facing, endCallback = std::move(endCallback)] {
            self->Strike(facing, endCallback);
        })));
    return true;
}

void BlinkStrike::Land() {
    Actor* caster = GetUnit();
    ActorBase* target = ActorManager::GetInstance()->FindActorByTag(m_iTargetTag);
    if (!caster || !target) {
        return;  // without a target the caster shows again where it vanished
    }
    engine::Vec2 point = GetAttackPos(target->getPosition(), kLandingDistance);
    // The second flash marks the landing point, after the one at the start; the caster itself
    // stays hidden for another 0.3 s.
    Flash(point);
    caster->setPosition(point);
}

void BlinkStrike::Strike(td::DirType facing, const std::function<void()>& endCallback) {
    // Buffs and tag are cleared before the caster is looked up, so neither remains when it is
    // gone. The tag is read just before its reset, as the strike still needs the target.
    ClearBuffs();
    ActorBase* target = ActorManager::GetInstance()->FindActorByTag(m_iTargetTag);
    m_iTargetTag.reset();
    Actor* caster = GetUnit();
    if (!caster) {
        return;  // the caster is gone, and with it whoever waited for the end
    }
    caster->SetDirType(facing);
    // Done before the target is tested: a caster whose target has left must not stay invisible.
    caster->setVisible(true);
    if (target) {
        td::ActorParams params = td::CreateActorParams(*caster);
        // DidHit follows only a hit that HurtEnemy confirms.
        if (td::HurtEnemy(&params, target, m_iSkillRatio, m_iSkillFixed, IsMustHit())) {
            DidHit(target);
        }
    }
    if (endCallback) {
        endCallback();
    }
    ExecuteOver();
}

engine::Vec2 BlinkStrike::GetAttackPos(const engine::Vec2& enemyPos, double radius) {
    engine::Ptr<ActorBase> owner = GetActor();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    const engine::Vec2 from = owner ? owner->getPosition() : enemyPos;
    // Angle 0 points right. A caster at x 100 with its target at x 200 tries around 0 degrees
    // first, near x 230, then around 180, near x 170; from the right side the order is reversed.
    const double farSide = from.x < enemyPos.x ? 0 : 180;
    engine::Vec2 point = enemyPos;
    for (double centre : {farSide, 180 - farSide}) {
        for (int i = 0; i < kTriesPerSide; ++i) {
            double angle = (centre + RandomInt(-59, 60)) * std::numbers::pi / 180;
            point = enemyPos + engine::Vec2(float(radius * std::cos(angle)),
                                            float(radius * std::sin(angle)));
            // A non-empty path from the caster's present place proves that the point can be
            // reached. Each try costs one path search, at most 26 in all. Without a map no try
            // succeeds and the last point is returned.
            if (map && !map->FindPath(from, point).empty()) {
                return point;
            }
        }
    }
    return point;
}

void BlinkStrike::ClearBuffs() {
    monsterskill::EndBuffs(m_vBuffs);
}

void BlinkStrike::Flash(const engine::Vec2& point) const {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (m_atkEffect == 0 || !map) {
        return;
    }
    engine::Ptr<ActorBase> owner = GetActor();
    if (auto flash = EffectManager::GetInstance()->CreateEffect(m_atkEffect, owner.get(), nullptr,
                                                                 point)) {
        flash->AddToMap(map);
    }
}
