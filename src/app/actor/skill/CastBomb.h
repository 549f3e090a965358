// A bomb lobbed at a random walkable point of the map outside the player's base shield; it needs
// no target.
#pragma once

#include "app/actor/skill/SkillBase.h"

#include <optional>

class CastBomb : public SkillBase {
public:
    /// Draws of a landing point before the throw is given up.
    static constexpr int kMaxDraws = 30;

    using SkillBase::SkillBase;

    /// The first animation of the record, without the skill's name.
    bool Execute(std::function<void()> endCallback = {}) override;
    /// One bomb per "shoot" event, none when no landing point is found.
    void Shoot() override;
    /// A walkable map point outside every base shield: the first of up to kMaxDraws random
    /// tiles that lies outside; none when every draw lies inside (a bomb never falls inside).
    std::optional<engine::Vec2> FindTargetPos();
};
