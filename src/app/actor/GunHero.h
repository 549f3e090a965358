// A hero with a firearm: every attack series is wrapped in aim animations chosen by the
// direction of its target ("BFfire_0N" before, "AFfire_0N" after; N the azimuth 1..5).
#pragma once

#include "app/actor/Hero.h"

class GunHero : public Hero {
public:
    using Hero::Hero;
    void BeforeAttack(std::function<void()> callback) override;
    /// Aims with the azimuth the last BeforeAttack stored.
    void AfterAttack(std::function<void()> callback) override;
};
