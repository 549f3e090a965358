#include "app/effect/EffectBase.h"

#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/trigger/TriggerManager.h"
#include "native/CGameTileMap.h"

EffectBase::EffectBase(int id, td::EffectType type) : m_iID(id), m_eType(type) {}

void EffectBase::Update(float) {}

void EffectBase::AddToMap(native::CGameTileMap* map, std::optional<int> zOrder,
                          std::optional<int> tag) {
    if (!map) {
        return;
    }
    int z = zOrder.value_or(int(map->GetPiexlSize().height - getPositionY()));
    map->addChild(getPtr(), z, tag.value_or(-1));
}

void EffectBase::AddToActor(ActorBase* actor, std::optional<int> zOrder, std::optional<int> tag) {
    if (!actor) {
        return;
    }
    engine::Node* parent = m_pBindingBone ? actor->FindBoneNode(*m_pBindingBone) : nullptr;
    if (!parent) {
        parent = actor->FindBoneNode("root");
    }
    if (!parent) {
        parent = actor;
    }
    removeFromParent(false);
    parent->addChild(getPtr(), zOrder.value_or(0), tag.value_or(-1));
}

void EffectBase::SetRemove() {
    m_bRemove = true;
    TriggerManager::GetInstance()->SendEvent(
        TriggerEvent(td::ConditionType::EffectEnd, {{"effectID", m_iID}}));
}

ActorBase* EffectBase::GetSelfActor() const {
    return m_iSelfActorTag ? ActorManager::GetInstance()->FindActorByTag(*m_iSelfActorTag)
                           : nullptr;
}

void EffectBase::SetTargetActor(ActorBase* actor) {
    if (actor) {
        m_iTargetActorTag = actor->getTag();
    }
}

ActorBase* EffectBase::GetTargetActor() const {
    return m_iTargetActorTag ? ActorManager::GetInstance()->FindActorByTag(*m_iTargetActorTag)
                             : nullptr;
}

void EffectBase::onExit() {
    Node::onExit();
    if (m_endCallback) {
        auto callback = std::move(m_endCallback);
        m_endCallback = nullptr;
        callback();
    }
}
