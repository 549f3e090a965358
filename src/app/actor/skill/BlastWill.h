// A blast set off 30 px in front of its caster: the record's effect with the skill's ratio and
// damage area, hurting with the caster's numbers of the cast (the effect carries no skill).
#pragma once

#include "app/actor/skill/SkillBase.h"

class BlastWill : public SkillBase {
public:
    /// How far in front of the caster the blast starts.
    static constexpr float kStartDistance = 30.f;

    using SkillBase::SkillBase;

    bool Execute(std::function<void()> endCallback = {}) override;
};
