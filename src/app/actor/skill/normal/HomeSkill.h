// The base's and tower's bolt (skill 21): a charge-up at the tower, after 0.4 s a bolt
// stretched from the tower to where the target was hit at the cast, after 0.1 s more the
// impact, then the end. No animation of the owner and no cool-down restart: the building's
// attack interval alone sets the rate; the effects deal their own entries' damage.
#pragma once

#include "app/actor/skill/SkillBase.h"

class HomeSkill : public SkillBase {
public:
    /// Seconds from the cast to the bolt, and from the bolt to the impact.
    static constexpr float kBoltDelay = 0.4f;
    static constexpr float kImpactDelay = 0.1f;
    /// The part of the bolt's content width that is not its length.
    static constexpr float kBoltMargin = 20;

    using SkillBase::SkillBase;

    bool Execute(std::function<void()> endCallback = {}) override;
    /// Buildings do not strike on animation events.
    void Hit() override {}
    void Shoot() override {}
};

/// The launch point of a building's shot: its position, its skeleton's place in it and its bone
/// "bone_shoot".
engine::Vec2 BuildingShootPos(const ActorBase& owner);
/// The three effect ids (attack, track, hurt) of a fresh copy of the skill's table row, or of
/// `record` when the table has none.
struct BuildingEffects {
    int atk = 0;
    int track = 0;
    int hurt = 0;
};
BuildingEffects BuildingEffectsOf(const SkillInfo& record);
