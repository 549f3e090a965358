/*
 * Gives a buff its life cycle: fields copied from the record, a weak hold on the actor, an effect
 * shown at entry and released at exit, and a timer. The timer only marks the buff; BuffManager
 * finds the mark on a later pass, takes the buff out of its list and then calls OnExit.
 */
#include "app/buff/BuffBase.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectManager.h"
#include "native/CGameTileMap.h"

// The tag is copied because the manager files buffs under it and must still find this one after
// the actor is gone. A record without a time gets -1, which means the buff doesn't end by itself.
BuffBase::BuffBase(ActorBase* actor, const BuffInfo& info, std::function<void()> callBackFunc)
    : m_iTag(actor ? actor->getTag() : 0),
      m_iId(info.id),
      m_eType(static_cast<td::BuffType>(info.type.value_or(0))),
      m_vValue(info.value),
      m_iEffectId(info.effect_id.value_or(0)),
      m_fTime(info.time.value_or(-1)),
      m_CallBackFunc(std::move(callBackFunc)) {
    if (actor) {
        m_pActor = std::static_pointer_cast<ActorBase>(actor->getPtr());
    }
}

// The pointer carries no ownership, so use it at once and don't store it.
ActorBase* BuffBase::GetActor() const {
    return m_pActor.lock().get();
}

Actor* BuffBase::_Unit() const {
    return dynamic_cast<Actor*>(GetActor());
}

void BuffBase::OnEnter() {
    if (m_iEffectId == kMapEffectId) {
        // The map-wide effect runs on by itself; the buff keeps no hold on it.
        if (auto effect = EffectManager::GetInstance()->CreateEffect(m_iEffectId)) {
            effect->AddToMap(GameDataManager::GetInstance()->GetGameMap());
        }
        return;
    }
    ActorBase* actor = GetActor();
    if (actor && m_iEffectId != 0) {
        actor->AddBuffEffect(m_iEffectId);
        m_bShownOnActor = true;
    }
}

void BuffBase::OnExit() {
    if (m_bShownOnActor) {
        m_bShownOnActor = false;
        if (ActorBase* actor = GetActor()) {
            actor->RemoveBuffEffect(m_iEffectId);
        }
    }
    if (m_CallBackFunc) {
        // Moved out before the call, so the callback runs at most once even if it leads back into
        // OnExit.
        auto callback = std::move(m_CallBackFunc);
        m_CallBackFunc = nullptr;
        callback();
    }
}

void BuffBase::Update(float dt) {
    if (m_bRemove) {
        return;
    }
    if (m_pActor.expired()) {
        SetRemove();  // the actor left without ending its buffs
        return;
    }
    if (!IsAutoRemove()) {
        return;
    }
    m_fStartTime += dt;
    // A time of 0 is reached on the first update, whatever dt is.
    if (m_fStartTime >= m_fTime) {
        SetRemove();
    }
}

// Nothing is also returned for an element that is in the list but has no value.
std::optional<double> BuffBase::GetValue(int index) const {
    if (index < 1 || index > int(m_vValue.size())) {
        return std::nullopt;
    }
    return m_vValue[index - 1];
}

// Buffs that are marked but not yet taken out still count as holders.
bool BuffBase::_IsLastOfType() const {
    const auto& held = BuffManager::GetInstance()->GetBuffByTag(m_iTag);
    auto found = held.find(m_eType);
    if (found == held.end()) {
        return true;
    }
    for (const auto& other : found->second) {
        if (other.get() != this) {
            return false;
        }
    }
    return true;
}
