/*
 * Does all its work on activation: it decides between map and target actor, creates the effects in
 * a loop, copies the parent effect's context to each and reports over. It reports over even when
 * there is no id or a creation fails.
 */
#include "app/effect/attribute/NewEffectAttribute.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/effect/EffectManager.h"
#include "app/utils/PackedCell.h"
#include "native/CGameTileMap.h"

NewEffectAttribute::NewEffectAttribute(EffectBase* effect, double timeNext,
                                       std::optional<double> newID, bool inherit,
                                       std::optional<double> zorder, std::optional<double> count)
    : AttributeBase(td::AttributeType::NewEffect, effect, timeNext),
      m_count(td::WholeNumber(count).value_or(1)) {
    if (std::optional<int> whole = td::WholeNumber(newID)) {
        m_newID = *whole;
    }
    // Without `inherit` the offset stays empty and the new effects are added with no z-order
    // given. With it, a missing offset counts as 0, which gives them the parent's own z-order.
    if (inherit) {
        m_zorder = td::WholeNumber(zorder).value_or(0);
    }
}

void NewEffectAttribute::Active() {
    AttributeBase::Active();
    if (m_newID) {
        Spawn();
    }
    SetOver();
}

void NewEffectAttribute::Spawn() {
    std::optional<int> z;
    if (m_zorder) {
        z = m_pEffect->getLocalZOrder() + *m_zorder;
    }
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    ActorBase* owner = m_pEffect->GetSelfActor();
    ActorBase* target = m_pEffect->GetTargetActor();
    const bool onMap = map && m_pEffect->getParent() == map->GetTileMap();
    // Off the map the new effects go on the target; with the target gone, on the map.
    if (!onMap && !target && !map) {
        return;
    }
    EffectManager* manager = EffectManager::GetInstance();
    // A count of 0 or less creates nothing. A failed creation ends the loop, but the effects added
    // before it stay.
    for (int i = 0; i < m_count; ++i) {
        engine::Ptr<EffectBase> effect =
            manager->CreateEffect(*m_newID, owner, target, m_pEffect->getPosition());
        if (!effect) {
            return;
        }
        // The skill and the owner's numbers are set before the effect is added to its parent, so
        // it already has them when it enters.
        effect->SetSkill(m_pEffect->GetSkill());
        effect->SetSelfActorParams(m_pEffect->GetSelfActorParams());
        if (onMap || !target) {
            effect->AddToMap(map, z);
        } else {
            effect->AddToActor(target, z);
        }
    }
}
