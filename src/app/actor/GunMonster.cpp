/*
 * Updates the azimuth first, then continues the attack at once.
 */
#include "app/actor/GunMonster.h"

void GunMonster::BeforeAttack(std::function<void()> callback) {
    UpdateEnemyAzimuth();
    if (callback) {
        callback();
    }
}
