// The mummy's normal attack: one time in five its second animation, else its first.
#pragma once

#include "app/actor/skill/normal/NormalSkill.h"

class MummyNormalSkill : public NormalSkill {
public:
    /// Percent of casts that play the second animation.
    static constexpr int kOdds = 20;

    using NormalSkill::NormalSkill;

    bool Execute(std::function<void()> endCallback = {}) override;
};
