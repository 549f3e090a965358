// A capture point: it yields resources while the player's side holds it.
#pragma once

#include "app/actor/ShadeHole.h"

class Stronghold : public ShadeHole {
public:
    Stronghold();
};
