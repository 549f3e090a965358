// A fog laid at the current enemy's feet, at most one per skill: the units standing in it get
// the record's second buff group and lose it when they step out or the fog ends.
#pragma once

#include "app/actor/skill/SkillBase.h"
#include "engine/core/Node.h"

#include <map>
#include <memory>
#include <vector>

class BuffBase;

class BloodFog : public SkillBase {
public:
    static constexpr int kSound = 307;

    using SkillBase::SkillBase;

    /// The inherited cast; the held fog goes and a new one is laid at the current enemy.
    bool Execute(std::function<void()> endCallback = {}) override;
    /// One check of the fog: leavers lose their fog buffs, newcomers get them.
    void DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) override;
    /// Ends every fog buff the skill gave.
    void OnClearTerrain();
    /// Ends the fog buffs of the units that are not in `actors`.
    void ClearLeavers(const std::vector<ActorBase*>& actors);

    engine::Ptr<EffectBase> GetTerrainEffect() const { return m_pTerrainEffect.lock(); }
    engine::Vec2 GetTargetPos() const { return m_targetPos; }

private:
    void OnFogLeft(const EffectBase* fog);

    engine::WeakPtr<EffectBase> m_pTerrainEffect;
    /// The fog buffs given, by the tag of the unit that holds them.
    std::map<int, std::vector<std::weak_ptr<BuffBase>>> m_vTerrainBuffs;
    engine::Vec2 m_targetPos;
};
