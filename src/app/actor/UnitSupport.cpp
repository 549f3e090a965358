/*
 * Sends the detail panel event with a tag and starts aim animations whose names carry the unit's
 * azimuth.
 */
#include "app/actor/UnitSupport.h"

#include "app/actor/Actor.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"

#include <string>

void ShowActorDetail(int tag) {
    engine::Value payload = engine::Value::table();
    payload.set("tag", tag);
    td::dispatchEvent(td::SHOW_ACTOR_DETAIL, payload);
}

void PlayAimAnimation(Actor& unit, std::string_view prefix, std::function<void()> callback) {
    if (!unit.GetSkeleton()) {
        // Nothing would ever complete: the attack goes on at once.
        if (callback) {
            callback();
        }
        return;
    }
    std::string name(prefix);
    // With prefix "aim_" and azimuth 3 the name is "aim_3", so each azimuth needs its own
    // animation.
    name += std::to_string(unit.GetEnemyAzimuth());
    unit.PlayAnimation(name, false, std::move(callback));
}
