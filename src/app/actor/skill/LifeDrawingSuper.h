// A drain of every melee unit (career Saber) of the other side within reach: 0.3 s after the
// cast each of them loses an amount fixed at that moment over 3 s; the caster gains nothing.
#pragma once

#include "app/actor/skill/DrainSkill.h"
#include "engine/core/Node.h"

#include <map>
#include <vector>

class LifeDrawingSuper : public DrainSkill {
public:
    using DrainSkill::DrainSkill;

    /// One frame of the drain.
    void Update(float dt) override;
    /// Declines (calling the end callback at once) without a unit to drain.
    bool Execute(std::function<void()> endCallback = {}) override;
    /// The link from the drained unit to the caster and a mark on the drained unit.
    void Draw(ActorBase* drained);
    bool IsTriggered() override;
    /// The tags of the attackable Saber units of the other side within the attack range.
    std::vector<int> FindTargets() const;

    const std::vector<int>& GetTags() const { return m_vTags; }
    /// The whole amount drained from the unit of `tag` (0 for a unit not drained).
    double GetChangeHp(int tag) const;

private:
    void StartDrain() override;
    void Clear() override;
    void RemoveEffects(int tag);

    std::vector<int> m_vTags;
    std::map<int, double> m_vChangeHp;
    std::map<int, std::vector<engine::WeakPtr<EffectBase>>> m_vEffects;
};
