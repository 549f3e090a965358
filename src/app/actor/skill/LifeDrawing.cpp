/*
 * Moves health from one enemy to the caster in per-frame portions of a total computed once at the
 * cast. The trigger test also picks the target and stores its tag, so the cast runs that test
 * itself before computing the total. Each frame then looks the target up again by tag and ends the
 * drain once it is gone, can't be attacked or is no longer the caster's enemy.
 */
#include "app/actor/skill/LifeDrawing.h"

#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/utils/FunctionUtils.h"

bool LifeDrawing::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    ActorBase* enemy = GetOwnerEnemy();
    if (!enemy || !enemy->IsCanAttacked() || !monsterskill::IsFighter(*enemy)) {
        return false;
    }
    m_iTargetTag = enemy->getTag();
    return true;
}

bool LifeDrawing::Execute(std::function<void()> endCallback) {
    Actor* caster = GetUnit();
    if (!caster || !IsTriggered()) {
        return Decline(endCallback);
    }
    // IsTriggered() has just stored the new tag, but Clear() resets it when the running cast is
    // ended; the copy carries it across.
    const std::optional<int> targetTag = m_iTargetTag;
    if (m_bRunning) {
        ExecuteOver();  // a new cast ends the running one first
    }
    m_iTargetTag = targetTag;
    ActorBase* target = ActorManager::GetInstance()->FindActorByTag(m_iTargetTag);
    td::ActorParams params = td::CreateActorParams(*caster);
    m_changeHP = td::AttackFormula(params, *target, m_iSkillRatio, m_iSkillFixed);
    BeginCast(*caster, std::move(endCallback));
    return true;
}

void LifeDrawing::StartDrain() {
    Draw(ActorManager::GetInstance()->FindActorByTag(m_iTargetTag), GetUnit());
}

void LifeDrawing::Draw(ActorBase* drained, ActorBase* caster) {
    if (!drained || !caster || drained == caster) {
        return;
    }
    ShowLink(caster, drained, m_vEffects);
    for (ActorBase* unit : {caster, drained}) {
        ShowMark(unit, m_vEffects);
    }
}

void LifeDrawing::Update(float dt) {
    Actor* caster = DrainFrame(dt);
    if (!caster) {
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
    // With a total of 300 and a MaxTime of 3, a frame of 0.1 s takes 10 from the target and gives
    // 10 to the caster.
    const double part = m_changeHP * dt / MaxTime;
    target->ChangeHp(-part, false, nullptr);
    caster->ChangeHp(part, false, nullptr);
}

void LifeDrawing::Clear() {
    monsterskill::EndEffects(m_vEffects);
    m_changeHP = 0;
    m_iTargetTag.reset();
    DrainSkill::Clear();
}
