/*
 * Runs the frame of a life drain and leaves the drain itself to subclasses. BeginCast starts the
 * wind-up, OnWindUp calls StartDrain, and DrainFrame tells a subclass each frame whether to go on.
 * ExecuteOver and OnExit both go through Clear, but only the first calls the end callback. The
 * counter m_iCast ties a delayed wind-up to its own cast.
 */
#include "app/actor/skill/DrainSkill.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/effect/EffectManager.h"
#include "app/utils/SoundUtil.h"
#include "native/CGameTileMap.h"

void DrainSkill::BeginCast(Actor& caster, std::function<void()> endCallback) {
    m_bRunning = true;
    m_fStartTime = 0;
    const std::string name = monsterskill::TableRecord(*this).skill_name;
    if (!name.empty()) {
        caster.PlayAnimation(name, true);
    }
    m_hEndCallback = std::move(endCallback);
    m_soundHandle = G_SoundUtil().PlaySound(kSound, true);
    // Say this cast gets 1. If it ends during the wind-up, Clear raises the counter to 2, and the
    // delayed call arriving with 1 returns without doing anything.
    const int cast = ++m_iCast;
    // The delayed call holds a shared pointer, so the skill still exists when the wind-up is over.
    auto self = std::static_pointer_cast<DrainSkill>(shared_from_this());
    monsterskill::RunOnMapAfter(kWindUp, [self, cast] { self->OnWindUp(cast); });
}

void DrainSkill::OnWindUp(int cast) {
    Actor* caster = GetUnit();
    if (cast != m_iCast || !caster) {
        return;
    }
    if (caster->IsDead()) {
        // A death during the wind-up takes the normal end, so the sound loop stops and the waiting
        // callback is called.
        ExecuteOver();
        return;
    }
    // Set before StartDrain, so a drain that ends itself in there leaves the flag off.
    m_bIsExecuting = true;
    StartDrain();
}

void DrainSkill::ExecuteOver() {
    SkillBase::ExecuteOver();
    Clear();
    // Taken out of the field before the call: a second end finds it empty, and a callback that
    // starts a new cast can store its own without losing it.
    if (auto callback = std::exchange(m_hEndCallback, nullptr)) {
        callback();
    }
}

void DrainSkill::OnExit() {
    Clear();
    // Dropped without being called, unlike in ExecuteOver.
    m_hEndCallback = nullptr;
    SkillBase::OnExit();
}

void DrainSkill::Clear() {
    ++m_iCast;
    m_bRunning = false;
    m_bIsExecuting = false;
    m_iTimeInterval = 0;
    monsterskill::StopLoop(m_soundHandle);
}

Actor* DrainSkill::DrainFrame(float dt) {
    // The base step runs in every frame, also when no drain is active.
    SkillBase::Update(dt);
    if (!m_bIsExecuting) {
        return nullptr;
    }
    Actor* caster = GetUnit();
    if (!caster || caster->IsDead()) {
        ExecuteOver();
        return nullptr;
    }
    return caster;
}

void DrainSkill::ShowLink(ActorBase* from, ActorBase* to,
                          std::vector<engine::WeakPtr<EffectBase>>& shown) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (m_atkEffect == 0 || !map) {
        return;
    }
    if (auto link = EffectManager::GetInstance()->CreateEffect(m_atkEffect, from, to)) {
        link->AddToMap(map);
        // Only effects really created are listed, and the list holds them weakly, so it does not
        // keep a finished one alive.
        shown.push_back(link);
    }
}

void DrainSkill::ShowMark(ActorBase* unit, std::vector<engine::WeakPtr<EffectBase>>& shown) {
    if (m_hurtEffect == 0) {
        return;
    }
    if (auto mark = EffectManager::GetInstance()->CreateEffect(m_hurtEffect)) {
        mark->AddToActor(unit);
        shown.push_back(mark);
    }
}
