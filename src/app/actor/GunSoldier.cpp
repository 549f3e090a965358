/*
 * Plays aim animations around an attack, or calls straight back for soldiers that skip them.
 */
#include "app/actor/GunSoldier.h"

#include "app/actor/UnitSupport.h"

void GunSoldier::BeforeAttack(std::function<void()> callback) {
    // Updated even for soldiers that play no aim animation.
    UpdateEnemyAzimuth();
    if (_Aims()) {
        PlayAimAnimation(*this, "BFfire_0", std::move(callback));
    } else if (callback) {
        callback();
    }
}

void GunSoldier::AfterAttack(std::function<void()> callback) {
    if (_Aims()) {
        PlayAimAnimation(*this, "AFfire_0", std::move(callback));
    } else if (callback) {
        callback();
    }
}
