// A hero that fires a gun (aim rows, fire animations).
#pragma once

#include "app/actor/Hero.h"

class GunHero : public Hero {
public:
    using Hero::Hero;
};
