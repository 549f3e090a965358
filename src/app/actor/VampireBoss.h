// The vampire boss and its phases.
#pragma once

#include "app/actor/Monster.h"

class VampireBoss : public Monster {
public:
    using Monster::Monster;
};
