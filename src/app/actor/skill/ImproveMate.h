// A hero skill that strengthens the mates around its caster (the caster too): half a second
// into the cast each of them shows the record's effect and gets its first buff group.
#pragma once

#include "app/actor/skill/SkillBase.h"

class ImproveMate : public SkillBase {
public:
    using SkillBase::SkillBase;

    static constexpr int kCastSound = 518;
    /// Seconds from the cast to the buffing.
    static constexpr float kBuffDelay = 0.5f;

    bool Execute(std::function<void()> endCallback = {}) override;
    /// The living heroes, soldiers and monsters of the caster's side within the square root of
    /// range_long x range_high of it, in tag order.
    std::vector<ActorBase*> FindMates() const;
};
