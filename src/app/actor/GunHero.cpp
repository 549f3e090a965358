/*
 * Refreshes the azimuth before the opening aim animation and hands the callback on to each
 * animation.
 */
#include "app/actor/GunHero.h"

#include "app/actor/UnitSupport.h"

void GunHero::BeforeAttack(std::function<void()> callback) {
    UpdateEnemyAzimuth();
    PlayAimAnimation(*this, "BFfire_0", std::move(callback));
}

void GunHero::AfterAttack(std::function<void()> callback) {
    PlayAimAnimation(*this, "AFfire_0", std::move(callback));
}
