/*
 * Splits the charge into a wind-up animation, a timed sequence on the battle map and a landing
 * animation. The boss stays at its start while the collision effect crosses the field; it is then
 * hidden and set down at the end point. Collisions come in through DidCollide and count until
 * m_bIsMoveEnd is set. The guard buff is put on before the wind-up and taken off after the
 * landing, when the end step reports the stop and the end callback runs.
 */
#include "app/actor/skill/FuryCharge.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectManager.h"
#include "app/effect/attribute/MoveAttribute.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/FunctionUtils.h"
#include "engine/action/Actions.h"
#include "native/CGameTileMap.h"

bool FuryCharge::IsTriggered() {
    if (!SkillBase::IsTriggered() ||
        !monsterskill::IsBossInPhase(*this, VampireBoss::BossState::Normal1)) {
        return false;
    }
    Actor* boss = GetUnit();
    return boss && monsterskill::HpRatio(*boss) <= kHpRatio;
}

bool FuryCharge::Execute(std::function<void()> endCallback) {
    Actor* boss = GetUnit();
    if (!boss) {
        return Decline(endCallback);
    }
    m_fStartTime = 0;
    // Cleared for each cast, since an earlier charge leaves it true and DidCollide would then
    // ignore the new effect's touches.
    m_bIsMoveEnd = false;
    // For "a;b;c" the wind-up is a, the loop b and the landing c.
    const std::string names = monsterskill::TableRecord(*this).skill_name;
    const std::string windUp = monsterskill::NameAt(names, ";", 0);
    const std::string loop = monsterskill::NameAt(names, ";", 1);
    const std::string landing = monsterskill::NameAt(names, ";", 2);
    m_pGuard = BuffManager::GetInstance()->AddBuff(boss, kGuardBuff);
    // Both points are fixed before the wind-up, so the facing, the effect and the flashes agree
    // even if the boss is shifted meanwhile.
    const engine::Vec2 from = boss->getPosition();
    const engine::Vec2 to = boss->GetFinalTargetPos();
    boss->SetDirType(from.x < to.x ? td::DirType::Right : td::DirType::Left);
    auto self = std::static_pointer_cast<FuryCharge>(shared_from_this());
    monsterskill::PlayThen(*boss, windUp,
                           [self, from, to, loop, landing,
                            endCallback = std::move(endCallback)]() mutable {
                               self->Travel(from, to, loop, landing, std::move(endCallback));
                           });
    return true;
}

void FuryCharge::Travel(const engine::Vec2& from, const engine::Vec2& to, const std::string& loop,
                        const std::string& landing, std::function<void()> endCallback) {
    Actor* boss = GetUnit();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    auto self = std::static_pointer_cast<FuryCharge>(shared_from_this());
    auto land = [self, landing, endCallback = std::move(endCallback)] {
        Actor* caster = self->GetUnit();
        if (!caster) {
            return;  // gone: nobody waits for the end
        }
        caster->setVisible(true);
        monsterskill::PlayThen(*caster, landing, [self, endCallback] {
            // The guard goes only after the landing animation; it is held weakly, as the buff may
            // have ended by then.
            if (std::shared_ptr<BuffBase> guard = self->m_pGuard.lock()) {
                guard->SetRemove();
            }
            self->m_pGuard.reset();
            self->ExecuteOver();
            if (endCallback) {
                endCallback();
            }
        });
    };
    if (!boss || !map) {
        land();  // no map to travel on: the charge lands where it began
        return;
    }
    if (!loop.empty()) {
        boss->PlayAnimation(loop, true);
    }
    engine::WeakPtr<EffectBase> travelling;
    if (engine::Ptr<EffectBase> effect = CreateSkillEffect(kColideEffect, nullptr, from)) {
        if (auto* move = monsterskill::FirstAttribute<MoveAttribute>(*effect)) {
            move->m_pos = to;
        }
        effect->AddToMap(map);
        travelling = effect;
    }
    m_pColideEffect = travelling;
    const engine::Vec2 bone = boss->FindBonePos("bone_beiji");
    // Takes a plain function pointer, so a step passed here cannot capture; the step that needs
    // the end point looks the boss up itself.
    auto onBoss = [self](void (*step)(Actor&)) {
        return engine::CallFunc::create([self, step] {
            if (Actor* caster = self->GetUnit()) {
                step(*caster);
            }
        });
    };
    // For a path of 600 px: travel over at 0.6 s, boss hidden at 1.1 s, set down at 1.6 s, landing
    // at 1.8 s, effect removed at 3.3 s.
    map->runAction(engine::Sequence::create(
        engine::DelayTime::create(float(from.distance(to) / kTravelSpeed)),
        engine::CallFunc::create([self, from, bone] {
            self->Flash(from + bone);
            self->m_bIsMoveEnd = true;
        }),
        engine::DelayTime::create(0.5f),
        onBoss([](Actor& caster) { caster.setVisible(false); }),
        engine::DelayTime::create(0.5f), engine::CallFunc::create([self, to, bone] {
            self->Flash(to + bone);
            if (Actor* caster = self->GetUnit()) {
                caster->setPosition(to);
            }
        }),
        engine::DelayTime::create(0.2f), engine::CallFunc::create(std::move(land)),
        engine::DelayTime::create(1.5f), engine::CallFunc::create([self, travelling] {
            if (engine::Ptr<EffectBase> effect = travelling.lock()) {
                effect->SetRemove();
            }
            // Another charge may have stored its own effect by now; that one is left in place.
            if (self->m_pColideEffect.lock() == travelling.lock()) {
                self->m_pColideEffect.reset();
            }
        })));
}

void FuryCharge::ExecuteOver() {
    SkillBase::ExecuteOver();
    // Without the boss there is no id or path to report, so no event is sent.
    if (Actor* boss = GetUnit()) {
        TriggerManager::GetInstance()->SendEvent(
            TriggerEvent(td::ConditionType::MonsterStop,
                         {{"monsterId", boss->GetID()}, {"pathId", boss->GetPathId()}}));
    }
}

void FuryCharge::DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) {
    // The effect can stay on the map for another 2.7 s after the travel; its touches no longer
    // hurt.
    if (m_bIsMoveEnd) {
        return;
    }
    std::optional<td::ActorParams> params;
    if (engine::Ptr<ActorBase> boss = GetActor()) {
        params = td::CreateActorParams(*boss);
    } else if (effect) {
        params = effect->GetSelfActorParams();  // the boss has gone: its numbers of the start
    }
    if (!params) {
        return;
    }
    for (ActorBase* actor : actors) {
        // The hit step follows only for a unit on which HurtEnemy returns true.
        if (actor && actor->IsCanAttacked() &&
            td::HurtEnemy(&*params, actor, m_iSkillRatio, m_iSkillFixed, IsMustHit())) {
            DidHit(actor);
        }
    }
}

void FuryCharge::Flash(const engine::Vec2& point) const {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    engine::Ptr<ActorBase> boss = GetActor();
    if (!map) {
        return;
    }
    if (auto flash =
            EffectManager::GetInstance()->CreateEffect(kFlashEffect, boss.get(), nullptr, point)) {
        flash->AddToMap(map);
    }
}
