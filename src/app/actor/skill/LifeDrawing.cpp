#include "app/actor/skill/LifeDrawing.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/effect/EffectManager.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/SoundUtil.h"
#include "native/CGameTileMap.h"

bool LifeDrawing::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    engine::Ptr<ActorBase> owner = GetActor();
    ActorBase* enemy = owner ? owner->GetEnemy() : nullptr;
    if (!enemy || !enemy->IsCanAttacked()) {
        return false;
    }
    td::ActorType type = enemy->GetType();
    if (type != td::ActorType::Hero && type != td::ActorType::Soldier &&
        type != td::ActorType::Monster) {
        return false;
    }
    m_iTargetTag = enemy->getTag();
    return true;
}

bool LifeDrawing::Execute(std::function<void()> endCallback) {
    Actor* caster = GetUnit();
    if (!caster || !IsTriggered()) {
        if (endCallback) {
            endCallback();
        }
        return false;
    }
    const std::optional<int> targetTag = m_iTargetTag;
    if (m_bRunning) {
        ExecuteOver();  // a new cast ends the running one first
    }
    m_iTargetTag = targetTag;
    m_bRunning = true;
    ActorBase* target = ActorManager::GetInstance()->FindActorByTag(m_iTargetTag);
    m_fStartTime = 0;
    const std::string name = monsterskill::TableRecord(*this).skill_name;
    if (!name.empty()) {
        caster->PlayAnimation(name, true);
    }
    td::ActorParams params = td::CreateActorParams(*caster);
    m_changeHP = td::AttackFormula(params, *target, m_iSkillRatio, m_iSkillFixed);
    m_hEndCallback = std::move(endCallback);
    m_soundHandle = G_SoundUtil().PlaySound(kSound, true);
    const int cast = ++m_iCast;
    auto self = std::static_pointer_cast<LifeDrawing>(shared_from_this());
    if (native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap()) {
        map->scheduleOnce([self, cast] { self->StartDrain(cast); }, kWindUp);
    } else {
        StartDrain(cast);
    }
    return true;
}

void LifeDrawing::StartDrain(int cast) {
    Actor* caster = GetUnit();
    if (cast != m_iCast || !caster) {
        return;
    }
    if (caster->IsDead()) {
        ExecuteOver();
        return;
    }
    m_bIsExecuting = true;
    Draw(ActorManager::GetInstance()->FindActorByTag(m_iTargetTag), caster);
}

void LifeDrawing::Draw(ActorBase* drained, ActorBase* caster) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!drained || drained == caster) {
        return;
    }
    EffectManager* effects = EffectManager::GetInstance();
    if (m_atkEffect != 0 && map) {
        if (auto link = effects->CreateEffect(m_atkEffect, caster, drained)) {
            link->AddToMap(map);
            m_vEffects.push_back(link);
        }
    }
    if (m_hurtEffect != 0) {
        for (ActorBase* unit : {caster, drained}) {
            if (auto mark = effects->CreateEffect(m_hurtEffect)) {
                mark->AddToActor(unit);
                m_vEffects.push_back(mark);
            }
        }
    }
}

void LifeDrawing::Update(float dt) {
    SkillBase::Update(dt);
    if (!m_bIsExecuting) {
        return;
    }
    Actor* caster = GetUnit();
    if (!caster || caster->IsDead()) {
        ExecuteOver();
        return;
    }
    ActorBase* target = ActorManager::GetInstance()->FindActorByTag(m_iTargetTag);
    if (!target || caster->GetEnemy() != target || !target->IsCanAttacked()) {
        ExecuteOver();
        return;
    }
    m_iTimeInterval += dt;
    if (m_iTimeInterval >= MaxTime) {
        ExecuteOver();
        return;
    }
    const double part = m_changeHP * dt / MaxTime;
    target->ChangeHp(-part, false, nullptr);
    caster->ChangeHp(part, false, nullptr);
}

void LifeDrawing::ExecuteOver() {
    SkillBase::ExecuteOver();
    Clear();
    if (auto callback = std::exchange(m_hEndCallback, nullptr)) {
        callback();
    }
}

void LifeDrawing::OnExit() {
    Clear();
    m_hEndCallback = nullptr;
    SkillBase::OnExit();
}

void LifeDrawing::Clear() {
    ++m_iCast;
    m_bRunning = false;
    for (const engine::WeakPtr<EffectBase>& held : m_vEffects) {
        if (engine::Ptr<EffectBase> effect = held.lock()) {
            effect->SetRemove();
        }
    }
    m_vEffects.clear();
    m_bIsExecuting = false;
    m_iTimeInterval = 0;
    m_changeHP = 0;
    m_iTargetTag.reset();
    G_SoundUtil().StopSound(m_soundHandle);
    m_soundHandle = engine::kNoAudio;
}
