// Where the unit dies: an explosion carrying this skill (its hits take the record's first buff
// group), and 0.5 s later a lingering area whose collision gives the second buff group to those
// inside, once per stay; when the area ends, so do its buffs.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/passive/AreaBuffs.h"

class DeadPassive : public SkillBase {
public:
    /// Seconds from the explosion to the lingering area.
    static constexpr float kAreaDelay = 0.5f;

    using SkillBase::SkillBase;

    void Active() override { m_bActive = true; }
    /// Ends the area buffs (the area's next report gives them again to those still inside).
    void Inactive() override;
    /// Works once, at the first update that finds the unit dead.
    void Update(float dt) override;
    void Work();
    /// The lingering area's report (ignored once the area has ended).
    void DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) override;
    void ClearLeavers(const std::vector<ActorBase*>& actors);
    void OnClearTerrain();
    std::vector<int> GetBuffedTags() const { return m_areaBuffs.GetTags(); }

private:
    void _Linger(const engine::Vec2& point);

    AreaBuffs m_areaBuffs;
    bool m_bActive = false;
};
