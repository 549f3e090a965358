// A bomb lobbed at a random walkable point of the map outside the player's base shield; it needs
// no target.
#pragma once

#include "app/actor/skill/SkillBase.h"

class CastBomb : public SkillBase {
public:
    /// Draws of a landing point before the best one drawn is taken.
    static constexpr int kMaxDraws = 30;

    using SkillBase::SkillBase;

    /// The first animation of the record, without the skill's name.
    bool Execute(std::function<void()> endCallback = {}) override;
    /// One bomb per "shoot" event.
    void Shoot() override;
    /// A walkable map point outside every base shield: the first of up to kMaxDraws random
    /// tiles that lies outside, else the drawn point nearest a shield's edge.
    engine::Vec2 FindTargetPos();
};
