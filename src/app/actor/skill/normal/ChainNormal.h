// A chained strike, cast by an AttackCauseSkill buff: the owner's enemy and up to two more
// units, each within the attack range of the one before, struck at 0, 0.2 and 0.4 s with
// 100, 80 and 60 % of ratio and fixed damage, with a link between them. No animation, sound
// or floating name.
//
// The chain's own hits leave out the normal attack's buff rolls, so a buff that always casts a
// chain never makes the chain cast itself again.
#pragma once

#include "app/actor/skill/normal/NormalSkill.h"

#include <optional>
#include <vector>

class ChainNormal : public NormalSkill {
public:
    static constexpr int m_iChainCount = 3;
    /// The link shown from one struck unit to the next, and the mark on each.
    static constexpr int kLinkEffect = 112;
    static constexpr int kMarkEffect = 113;
    /// Seconds between two strikes.
    static constexpr float kStrikeGap = 0.2f;

    using NormalSkill::NormalSkill;

    /// Restarts the cool-down and strikes the targets; `endCallback`, when given, runs at once.
    bool Execute(std::function<void()> endCallback = {}) override;
    /// The hit mark and the debuffs only.
    void DidHit(ActorBase* target, EffectBase* effect = nullptr) override;
    /// Strikes `target` after `delay` seconds (a delay on the map node), linked from
    /// `previous`.
    void Shock(std::optional<int> previous, std::optional<int> target, double ratio,
               double fixed, float delay);
    /// Up to three slots: the owner's enemy when it passes Check (else an empty slot), then the
    /// opposing side's units in tag order, each passing Check against the one chosen before.
    std::vector<ActorBase*> FindTargets() const;
    /// A live soldier, hero or monster within the attack range of `previous` (of the owner
    /// when there is none).
    bool Check(ActorBase* actor, ActorBase* previous) const;

private:
    void Strike(std::optional<int> previous, std::optional<int> target, double ratio,
                double fixed);
};
