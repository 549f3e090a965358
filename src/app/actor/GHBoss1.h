// The three-form guild boss.
#pragma once

#include "app/actor/Monster.h"

class GHBoss1 : public Monster {
public:
    using Monster::Monster;
};
