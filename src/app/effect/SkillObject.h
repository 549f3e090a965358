// What an effect's attributes ask of the object set on the effect with SetSkill: a skill (which
// answers all of it) or a halo buff standing in for one (which answers the damage range and the
// collision hook and keeps the rest as written here).
#pragma once

#include "app/utils/constants/BattleEnums.h"

#include <utility>
#include <vector>

class ActorBase;
class EffectBase;

class SkillObject {
public:
    virtual ~SkillObject() = default;

    /// Damage ratio in percent, for the damage attributes whose entry gives none.
    virtual double GetSkillRatio() const { return 100; }
    /// Fixed damage, for the damage attributes whose entry gives none.
    virtual double GetSkillFixed() const { return 0; }
    /// True: the damage attributes hurt without a dodge roll.
    virtual bool IsMustHit() const { return false; }
    /// The skill record's type; hero map skills (FixedMagic, RandomMagic) spare buildings.
    virtual td::SkillType GetType() const { return td::SkillType::Normal; }
    /// Width and height in pixels of the area centred on the effect.
    virtual std::pair<double, double> GetDamageRange() const { return {0, 0}; }
    /// After a hit on `target`, or with null after a miss, without a target or before an area's
    /// hits. May retarget or remove the effect.
    virtual void DidHit(ActorBase* target, EffectBase* effect = nullptr) {}
    /// The actors found in the collision rectangle at one check (possibly none).
    virtual void DidCollide(const std::vector<ActorBase*>& actors, EffectBase* effect) {}
};
