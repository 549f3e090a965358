/*
 * Finds the bound actor by its tag at each use instead of keeping a pointer, so an actor that is
 * gone reads as null and never dangles.
 */
#include "app/buff/ObjectiveBuff.h"

#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"

ObjectiveBuff::ObjectiveBuff(ActorBase* actor, const BuffInfo& info,
                             std::function<void()> callBackFunc, std::optional<int> objectTag)
    : BuffBase(actor, info, std::move(callBackFunc)), m_iObjectTag(objectTag) {}

void ObjectiveBuff::Update(float dt) {
    BuffBase::Update(dt);
    if (!IsRemove() && !GetObject()) {
        SetRemove();
    }
}

ActorBase* ObjectiveBuff::GetObject() const {
    ActorBase* bound = ActorManager::GetInstance()->FindActorByTag(m_iObjectTag);
    return bound && !bound->IsDead() ? bound : nullptr;
}

void TauntedBuff::OnEnter() {
    ObjectiveBuff::OnEnter();
    if (ActorBase* actor = GetActor()) {
        actor->SetIsTaunted(true);
    }
}

void TauntedBuff::OnExit() {
    ObjectiveBuff::OnExit();
    ActorBase* actor = GetActor();
    // Another taunt still held keeps both the flag and the enemy.
    if (!actor || !_IsLastOfType()) {
        return;
    }
    actor->SetIsTaunted(false);
    ActorBase* enemy = actor->GetEnemy();
    // An enemy of the other side is kept, so the holder goes on fighting it after the taunt.
    if (enemy && enemy->GetGroupType() == actor->GetGroupType()) {
        actor->SetEnemy(nullptr);
    }
}
