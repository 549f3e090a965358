/*
 * Runs a volley in steps: Execute puts on the animation, buffs, effects and sound, and Update then
 * strikes at fixed gaps. Each blow goes through Hit, which deals the damage, then DidHit, which
 * checks that the target can be moved, then HitBack, which throws it. Whether time, the caster's
 * death or OnExit ends the volley, ExecuteOver does the work: it records the hit-point ratio for
 * the next trigger check, clears up and calls back last.
 */
#include "app/actor/skill/HitBackShort.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/skill/SkillTableRecord.h"
#include "app/actor/skill/SkillThrow.h"
#include "app/buff/BuffBase.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/effect/SkeletonEffect.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/SoundUtil.h"
#include "native/CGameTileMap.h"
#include "native/SkeletonUnit.h"

#include <cmath>

void HitBackShort::Update(float dt) {
    SkillBase::Update(dt);
    if (!m_bIsExecuting) {
        return;
    }
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner || owner->IsDead() || owner->IsRemove()) {
        ExecuteOver();
        return;
    }
    m_iTimeInterval += dt;
    if (m_iTimeInterval < HitGap) {
        return;
    }
    if (auto* spark = dynamic_cast<SkeletonEffect*>(m_pHitEffect.get())) {
        if (native::SkeletonUnit* skeleton = spark->GetSkeleton()) {
            skeleton->PlayAni("animation", false);
        }
    }
    for (ActorBase* actor : GetActorsInRange()) {
        Hit(actor);
    }
    // Ten blows make up the 5 s: the first falls on the first step, and the tenth brings the sum
    // to 5.0 about 4.5 s later.
    m_iTime += HitGap;
    if (m_iTime >= HitTime) {
        ExecuteOver();
        m_iTime = 0;
    } else {
        m_iTimeInterval = 0;
    }
}

bool HitBackShort::Execute(std::function<void()> endCallback) {
    engine::Ptr<ActorBase> owner = GetActor();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    // Checked before anything changes, so a declined cast leaves no buff, effect or sound behind.
    if (!owner || !map) {
        return Decline(endCallback);
    }
    m_fStartTime = 0;
    owner->PlayAnimation(TableRecordOf(*this).skill_name, true);
    m_bIsExecuting = true;
    m_hEndCallback = std::move(endCallback);
    for (const std::optional<int>& id : m_pData.get_buff_id) {
        if (!id || *id == 0) {
            continue;
        }
        if (auto buff = BuffManager::GetInstance()->AddBuff(owner.get(), *id)) {
            // Remembered weakly, so a buff that has ended before the volley does is skipped in
            // ClearVolley.
            m_vBuffs.push_back(buff);
        }
    }
    EffectManager* effects = EffectManager::GetInstance();
    if ((m_pFireEffect = effects->CreateEffect(kMuzzleEffect))) {
        m_pFireEffect->AddToActor(owner.get());
    }
    if ((m_pHitEffect =
             effects->CreateEffect(kSparkEffect, owner.get(), nullptr, owner->getPosition()))) {
        auto* unit = dynamic_cast<Actor*>(owner.get());
        if (unit && unit->GetDirType() == td::DirType::Left) {
            // The spark lies on the map rather than on the caster, so it is mirrored here to point
            // the way the caster faces.
            m_pHitEffect->setScaleX(-m_pHitEffect->getScaleX());
        }
        m_pHitEffect->AddToMap(map);
    }
    m_soundHandle = G_SoundUtil().PlaySound(kLoopSound, true);
    return true;
}

void HitBackShort::ExecuteOver() {
    SkillBase::ExecuteOver();
    if (auto* unit = GetUnit()) {
        // The ratio at the end of the volley counts, so a threshold crossed while it runs does not
        // call for another; with no maximum to divide by it is 0.
        m_iLastHp = unit->GetMaxHp() > 0 ? unit->GetCurHp() / unit->GetMaxHp() : 0;
    }
    ClearVolley();
    // Last: what the callback sets off sees the volley over.
    std::function<void()> callback = std::move(m_hEndCallback);
    // A moved-from function has no specified content. Emptying it before the call also keeps
    // intact the callback of a new volley that this one may start.
    m_hEndCallback = nullptr;
    if (callback) {
        callback();
    }
}

void HitBackShort::OnExit() {
    // The caster leaves the map, or the skill is taken from it: the volley ends here.
    if (m_bIsExecuting) {
        ExecuteOver();
    }
    SkillBase::OnExit();
}

void HitBackShort::ClearVolley() {
    for (engine::Ptr<EffectBase>* effect : {&m_pFireEffect, &m_pHitEffect}) {
        if (*effect) {
            (*effect)->SetRemove();
            effect->reset();
        }
    }
    // From here on a later OnExit does not end the volley a second time.
    m_bIsExecuting = false;
    for (const std::weak_ptr<BuffBase>& buff : m_vBuffs) {
        if (auto held = buff.lock()) {
            held->SetRemove();
        }
    }
    m_vBuffs.clear();
    if (m_soundHandle != engine::kNoAudio) {
        G_SoundUtil().StopSound(m_soundHandle);
        m_soundHandle = engine::kNoAudio;
    }
}

bool HitBackShort::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner || owner->GetType() != td::ActorType::Monster) {
        return true;
    }
    auto* unit = static_cast<Actor*>(owner.get());
    if (unit->GetMaxHp() <= 0) {
        return false;
    }
    const double hp = unit->GetCurHp() / unit->GetMaxHp();
    for (double threshold : Condition) {
        // If the last volley ended at 0.7, a ratio of 0.45 has crossed 0.5 and triggers, while
        // 0.75 after healing does not. A first drop from 1 to 0.4 crosses two thresholds but
        // brings one volley.
        if (m_iLastHp >= threshold && hp < threshold) {
            return true;
        }
    }
    return false;
}

void HitBackShort::Hit(ActorBase* actor) {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner || !actor) {
        return;
    }
    td::ActorParams params = td::CreateActorParams(*owner);
    if (td::HurtEnemy(&params, actor, GetSkillRatio(), GetSkillFixed(), IsMustHit())) {
        DidHit(actor);
    }
}

void HitBackShort::DidHit(ActorBase* target, EffectBase*) {
    if (target && target->IsCanBeMoved()) {
        HitBack(target);
    }
}

void HitBackShort::HitBack(ActorBase* actor) {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner || !actor) {
        return;
    }
    const engine::Vec2 away = actor->getPosition() - owner->getPosition();
    const double length = std::hypot(away.x, away.y);
    if (length <= 0) {
        return;  // never: the volley hits only what stands in front
    }
    // An offset of (30, 40) has length 50 and gives the direction (0.6, 0.8).
    ThrowActor(*actor, away * float(1 / length), HitDis);
    if (m_hurtEffect != 0) {
        if (auto mark = EffectManager::GetInstance()->CreateEffect(m_hurtEffect)) {
            mark->AddToActor(actor);
        }
    }
}

std::vector<ActorBase*> HitBackShort::GetActorsInRange() const {
    std::vector<ActorBase*> found;
    auto* caster = dynamic_cast<Actor*>(GetActor().get());
    if (!caster) {
        return found;
    }
    const engine::Vec2 centre = caster->getPosition();
    const float facing = caster->GetDirType() == td::DirType::Left ? -1.f : 1.f;
    for (const auto& [tag, actor] : GetOpposingActors()) {
        engine::Vec2 d = actor->getPosition() - centre;
        // Facing left, an offset of (-100, 50) counts: 100 > 0 and 12500 < 25600. An actor
        // straight above, with x 0, does not.
        if (d.x * facing > 0 && double(d.x) * d.x + double(d.y) * d.y < HitDis * HitDis) {
            found.push_back(actor.get());
        }
    }
    return found;
}
