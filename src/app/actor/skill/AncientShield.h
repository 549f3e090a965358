// Protection for the friends in range: when a friend (the caster counts) and any enemy actor
// stand within reach, the cast gives the record's first buff group to every living hero,
// soldier and monster of the own side in range at the end of the cast animation.
#pragma once

#include "app/actor/skill/SkillBase.h"

class AncientShield : public SkillBase {
public:
    using SkillBase::SkillBase;

    bool IsTriggered() override;
    bool Execute(std::function<void()> endCallback = {}) override;

private:
    void _Shield();
};
