/*
 * Applies damage or healing to hit points the caller owns, announces the building's death, and
 * then brings its blood bar up to date.
 */
#include "app/actor/BuildingHp.h"

#include "app/actor/ActorBase.h"
#include "app/layers/battle/BloodBar.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"

#include <algorithm>
#include <cmath>

namespace {

td::HpChange ChangeHpOnly(ActorBase& building, double& hp, double max, double delta) {
    if (hp <= 0) {
        return {false, 0, true};  // a wreck falls no second time
    }
    const double old = hp;
    // Clamping limits the reported change to what took effect: 30 hp with a delta of -50 returns
    // -30.
    hp = std::clamp(hp + delta, 0.0, max);
    if (hp <= 0) {
        // The tag is read before OnDead, and hp is already 0, so a nested hit on it returns early.
        int tag = building.getTag();
        building.OnDead(nullptr);
        td::dispatchEvent(td::ACTOR_DIED, tag);
    }
    return {false, hp - old};
}

}  // namespace

td::HpChange ChangeBuildingHp(ActorBase& building, double& hp, double max, double delta,
                              engine::Node* bar) {
    const td::HpChange change = ChangeHpOnly(building, hp, max, delta);
    SetBloodBar(bar, hp, max);
    return change;
}

void AddBuildingHpBar(ActorBase& building, float size, engine::Ptr<engine::Node>& bar) {
    if (bar) {
        return;
    }
    auto made = BloodBar::create(BloodBar::BarType::Tower,
                                 building.GetRealGroupType().value_or(td::GroupType::Enemy));
    made->setPosition(0, building.GetContentSize().height);
    // The bar inherits the building's scale, so dividing cancels it: size 1 at scale -0.5 gives 2.
    // Zero falls back to 1 to avoid dividing by it.
    const float scale = building.getScaleX() != 0 ? std::abs(building.getScaleX()) : 1.f;
    made->setScale(size / scale);
    building.addChild(made, 1);
    bar = made;
}
