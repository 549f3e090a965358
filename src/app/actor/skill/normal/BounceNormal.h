// A normal attack whose projectile bounces on from target to target: after each arrival it
// flies on to a random actor of the opposing side near the last target, for at most the
// record's number of hits, each hit weaker by a fifth of the ratio (never below none).
//
// Each shot's chain keeps its own count, last target and ratio in the object set on its
// projectile, so the chains of shots that overlap do not disturb each other.
#pragma once

#include "app/actor/skill/normal/NormalSkill.h"
#include "app/config/EffectConfig.h"

#include <optional>
#include <vector>

class BounceNormal : public NormalSkill {
public:
    /// The effect shown where the projectile arrives after a bounce.
    static constexpr int kBounceFlash = 101;
    /// The projectile's speed after a bounce, pixels per second.
    static constexpr double kBounceSpeed = 500;

    /// `custom_data`: the most hits of one chain (1, no bounce, when it is not a number).
    BounceNormal(ActorBase* owner, int id, SkillInfo record);

    /// Launches the projectile at the owner's enemy with a new chain; no attack sound.
    void Shoot() override;
    /// An arrival of a projectile of this skill: the normal attack's work, then the bounce (a
    /// miss bounces too). Without a chain (an effect this skill did not launch) only the work.
    void DidHit(ActorBase* target, EffectBase* effect = nullptr) override;
    /// The actors of `side`'s opponents, other than the actor `lastTag`, within the attack
    /// range of `from`, in tag order.
    std::vector<ActorBase*> FindTargets(td::GroupType side, std::optional<int> lastTag,
                                        const engine::Vec2& from) const;
    int GetMaxTime() const { return m_iMaxTime; }
    /// The ratio of the n-th hit of a chain: the record's ratio x (1.2 - 0.2 n), at least 0.
    double RatioOfHit(int n) const;

private:
    class Chain;
    void Bounce(Chain& chain, ActorBase* target, EffectBase* effect);
    /// The chain the projectile carries when this skill launched it, else null.
    Chain* ChainOf(EffectBase* effect) const;

    int m_iMaxTime = 1;
    double m_iOriSkillRatio;
    std::vector<AttributeInfo> m_bounceAttributes;  ///< the projectile's chain after a bounce
};
