// A soldier that fires a gun (aim rows, fire animations).
#pragma once

#include "app/actor/Soldier.h"

class GunSoldier : public Soldier {
public:
    using Soldier::Soldier;
};
