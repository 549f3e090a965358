// The machine bosses.
#pragma once

#include "app/actor/Monster.h"

class MonsterMachine : public Monster {
public:
    using Monster::Monster;
};
