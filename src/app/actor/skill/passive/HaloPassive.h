// An aura ring around the unit (a flat ellipse on the ground that follows it): the ring's
// collision reports the actors inside every 0.5 s, and each living buffable one gets the
// record's first buff group once per stay, ending when it leaves. The default class of passive
// records.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/passive/AreaBuffs.h"

class HaloPassive : public SkillBase {
public:
    using SkillBase::SkillBase;

    /// Puts the ring on the map, carrying this skill.
    void Active() override;
    /// Ends the area buffs and the ring.
    void Inactive() override;
    void Update(float) override {}
    void OnExit() override;
    /// The ring's report (a report of a ring already ended is ignored).
    void DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) override;
    void ClearLeavers(const std::vector<ActorBase*>& actors);
    void OnClearTerrain();
    /// The tags of the actors that hold the area's buffs.
    std::vector<int> GetBuffedTags() const { return m_areaBuffs.GetTags(); }
    EffectBase* GetRing() const { return m_pRing.get(); }

private:
    engine::Ptr<EffectBase> m_pRing;
    AreaBuffs m_areaBuffs;
    bool m_bActive = false;
};
