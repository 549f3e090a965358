// Buffs on the caster: the ordinary cast, and 0.5 s later the record's cast effect on the
// caster and its own buffs. A unit skill of one soldier and the skill of several heroes.
#pragma once

#include "app/actor/skill/SkillBase.h"

class ImproveSelf : public SkillBase {
public:
    /// Seconds from the cast to the buffs.
    static constexpr float kBuffDelay = 0.5f;

    using SkillBase::SkillBase;

    bool Execute(std::function<void()> endCallback = {}) override;

private:
    void _Improve();
};
