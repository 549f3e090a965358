// A rain of poison: 0.7 s after the cast one projectile from the caster's shooting point flies
// at every opposing unit that was alive at the cast, wherever it stands.
#pragma once

#include "app/actor/skill/SkillBase.h"

#include <vector>

class PoisonRain : public SkillBase {
public:
    /// Seconds between the cast and the projectiles.
    static constexpr float kDelay = 0.7f;

    using SkillBase::SkillBase;

    /// The inherited cast; the projectiles follow on the battle map.
    bool Execute(std::function<void()> endCallback = {}) override;

private:
    /// One projectile at each unit of `tags` that is still on the battle map.
    void Rain(const engine::Vec2& from, const std::vector<int>& tags);
};
