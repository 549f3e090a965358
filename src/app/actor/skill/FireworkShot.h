// A firework lobbed at the current enemy: on the "shoot" event a flash on the caster and a
// projectile on a relative curve that lands at the enemy.
#pragma once

#include "app/actor/skill/SkillBase.h"

class FireworkShot : public SkillBase {
public:
    static constexpr int kSound = 311;

    using SkillBase::SkillBase;

    /// The inherited cast, with its sound.
    bool Execute(std::function<void()> endCallback = {}) override;
    void Shoot() override;
};
