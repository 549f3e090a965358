// The paired mummy bosses.
#pragma once

#include "app/actor/Monster.h"

class MummyBoss : public Monster {
public:
    using Monster::Monster;
};
