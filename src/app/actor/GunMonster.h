// A monster that fires a gun (aim rows, fire animations).
#pragma once

#include "app/actor/Monster.h"

class GunMonster : public Monster {
public:
    using Monster::Monster;
};
