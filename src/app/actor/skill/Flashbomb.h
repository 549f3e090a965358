// A thrown flash bomb: the caster's cast animation, and 0.6 s later the record's bomb flies at
// its enemy of that moment; what the bomb strikes takes the skill's debuffs.
#pragma once

#include "app/actor/skill/SkillBase.h"

class Flashbomb : public SkillBase {
public:
    /// Seconds from the cast to the throw.
    static constexpr float kThrowDelay = 0.6f;
    static constexpr int kSound = 207;

    using SkillBase::SkillBase;

    /// Ready, and the caster has an enemy that is not a base.
    bool IsTriggered() override;
    bool Execute(std::function<void()> endCallback = {}) override;
    /// Throws the bomb from the caster's shooting bone at its current enemy (none allowed).
    void CastBomb();
};
