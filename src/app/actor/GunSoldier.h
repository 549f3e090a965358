// A soldier with a firearm. Most aim like the gun hero around an attack series; the soldiers
// 404 and 406 fire without aiming.
#pragma once

#include "app/actor/Soldier.h"

class GunSoldier : public Soldier {
public:
    using Soldier::Soldier;
    void BeforeAttack(std::function<void()> callback) override;
    void AfterAttack(std::function<void()> callback) override;

private:
    bool _Aims() const { return GetID() != 404 && GetID() != 406; }
};
