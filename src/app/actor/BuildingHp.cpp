#include "app/actor/BuildingHp.h"

#include "app/actor/ActorBase.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"

#include <algorithm>

td::HpChange ChangeBuildingHp(ActorBase& building, double& hp, double max, double delta) {
    if (hp <= 0) {
        return {false, 0, true};  // a wreck falls no second time
    }
    const double old = hp;
    hp = std::clamp(hp + delta, 0.0, max);
    if (hp <= 0) {
        int tag = building.getTag();
        building.OnDead(nullptr);
        td::dispatchEvent(td::ACTOR_DIED, tag);
    }
    // The HP bar (current / maximum) is drawn by the battle interface once it exists.
    return {false, hp - old};
}
