/*
 * Compares the distance between the two mummies on each update and acts only when it crosses the
 * limit. m_bCombined remembers the current form, so the buffs and Combo are applied once per
 * approach, and _Apart undoes them on separation or when the passive stops.
 */
#include "app/actor/skill/passive/MummyPassive.h"

#include "app/actor/MummyBoss.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"

#include <cmath>

void MummyPassive::Active() {
    engine::Ptr<ActorBase> owner = GetActor();
    if (owner && !m_pRing && m_atkEffect != 0) {
        m_pRing = EffectManager::GetInstance()->CreateEffect(m_atkEffect);
        if (m_pRing) {
            m_pRing->AddToActor(owner.get(), kRingZOrder);
        }
    }
    m_bActive = true;
}

void MummyPassive::Inactive() {
    m_bActive = false;
    if (m_pRing) {
        m_pRing->SetRemove();
        m_pRing = nullptr;
    }
    _Apart();
}

void MummyPassive::OnExit() {
    Inactive();
    SkillBase::OnExit();
}

void MummyPassive::_Apart() {
    RemoveBuffs();
    // Decompose is called only after a Combo, so stopping a passive that never combined leaves the
    // boss's form alone.
    if (m_bCombined) {
        m_bCombined = false;
        if (auto* mummy = dynamic_cast<MummyBoss*>(GetActor().get())) {
            mummy->Decompose();
        }
    }
}

void MummyPassive::AddBuffs(const td::IdList& ids) {
    m_buffs.Add(GetActor().get(), ids, true);
}

void MummyPassive::RemoveBuffs() {
    m_buffs.EndAll();
}

void MummyPassive::Update(float dt) {
    SkillBase::Update(dt);
    auto* mummy = dynamic_cast<MummyBoss*>(GetActor().get());
    MummyBoss* companion = mummy && m_bActive ? mummy->GetCompanion() : nullptr;
    if (!companion) {
        return;
    }
    engine::Vec2 d = companion->getPosition() - mummy->getPosition();
    // The limit itself counts as near: an offset of (120, 160) is exactly 200 and combines the
    // pair.
    bool near = std::hypot(d.x, d.y) <= COMBO_DIS;
    if (!near && m_bCombined) {
        _Apart();
    } else if (near && !m_bCombined) {
        AddBuffs(m_pData.get_buff_id);
        m_bCombined = true;
        mummy->Combo();
    }
}
