/*
 * Holds one ring from Active to Inactive and passes its collision reports to m_areaBuffs, which
 * tracks who has the buffs. OnExit goes through Inactive, so leaving ends the ring and its buffs
 * too.
 */
#include "app/actor/skill/passive/HaloPassive.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/effect/EffectBase.h"
#include "native/CGameTileMap.h"

void HaloPassive::Active() {
    engine::Ptr<ActorBase> owner = GetActor();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    // A repeated Active keeps the ring already held. Without an owner, a map or an effect id no
    // ring is made, yet the passive still counts as active.
    if (owner && map && !m_pRing && m_atkEffect != 0) {
        m_pRing = CreateSkillEffect(m_atkEffect, nullptr, owner->getPosition());
        if (m_pRing) {
            m_pRing->setScaleY(m_pRing->getScaleY() * 0.5f);
            m_pRing->AddToMap(map);
        }
    }
    m_bActive = true;
}

void HaloPassive::Inactive() {
    OnClearTerrain();
    if (m_pRing) {
        m_pRing->SetRemove();
        m_pRing = nullptr;
    }
    m_bActive = false;
}

void HaloPassive::OnExit() {
    Inactive();
    SkillBase::OnExit();
}

void HaloPassive::DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) {
    if (m_pData.buff_id.empty() || (effect && effect->IsRemove())) {
        return;
    }
    m_areaBuffs.Report(actors, m_pData.buff_id.front());
}

void HaloPassive::ClearLeavers(const std::vector<ActorBase*>& actors) {
    m_areaBuffs.ClearLeavers(actors);
}

void HaloPassive::OnClearTerrain() {
    m_areaBuffs.Clear();
}
