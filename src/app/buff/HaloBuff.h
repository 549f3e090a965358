// An area around the holder that gives the buffs of its list to the units inside it. The area
// is the collision of the halo's effect, which reports the units inside every 0.5 s; a unit
// keeps what it was given until it leaves the area or the halo ends (or the given buff ends by
// itself, which is not given again while the unit stays).
#pragma once

#include "app/buff/BuffBase.h"
#include "engine/core/Node.h"

#include <map>
#include <utility>

class EffectBase;

class HaloBuff : public BuffBase {
public:
    /// The area in map pixels when the effect's data gives none.
    static constexpr double kRangeWidth = 150;
    static constexpr double kRangeHeight = 100;

    HaloBuff(ActorBase* actor, const BuffInfo& info, std::function<void()> callBackFunc);

    /// Puts the halo's effect on the map with the halo as its collision's skill (no effect
    /// reference on the actor).
    void OnEnter() override;
    /// Marks the halo, ends every buff it gave and its effect.
    void SetRemove() override;

    std::pair<double, double> GetDamageRange() const { return {kRangeWidth, kRangeHeight}; }
    /// The units inside the area now: leavers lose their buffs, newcomers get them.
    void DidCollide(const std::vector<ActorBase*>& actors);
    /// The buffs given, by the tag of the unit that holds them.
    const std::map<int, std::vector<std::shared_ptr<BuffBase>>>& GetTerrainBuffs() const {
        return m_vTerrainBuffs;
    }

private:
    void OnClearTerrain();
    void ClearLeavers(const std::vector<ActorBase*>& actors);

    engine::Ptr<EffectBase> m_pEffect;
    std::map<int, std::vector<std::shared_ptr<BuffBase>>> m_vTerrainBuffs;
    std::vector<int> m_vTriggerBuffId;
};
