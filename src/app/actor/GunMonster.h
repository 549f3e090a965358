// A monster with a firearm: it only turns its aim toward the target (the gun normal attack
// reads the azimuth); it plays no aim animations.
#pragma once

#include "app/actor/Monster.h"

class GunMonster : public Monster {
public:
    using Monster::Monster;
    void BeforeAttack(std::function<void()> callback) override;
};
