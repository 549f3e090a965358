/*
 * Pairs the end of each touch with its start and hands both points to a callback, then tells taps
 * from drags and passes taps on to the battle's focus holder.
 */
#include "app/scenes/MapTaps.h"

#include "app/GameDataManager.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"

#include <cmath>
#include <memory>

namespace maptap {

void Listen(engine::Node& scene, TouchEnd onEnd) {
    auto touch = engine::EventListenerTouchOneByOne::create();
    // Both callbacks share ownership of this point, so it outlives the call to Listen.
    auto begin = std::make_shared<engine::Vec2>();
    touch->onTouchBegan = [begin](engine::Touch& t, engine::EventTouch&) {
        *begin = t.getLocation();
        return true;
    };
    touch->onTouchEnded = [begin, onEnd = std::move(onEnd)](engine::Touch& t, engine::EventTouch&) {
        onEnd(t.getLocation(), *begin);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touch, &scene);
}

void Deliver(const GameDataManager& battle, const engine::Vec2& end, const engine::Vec2& begin) {
    // The limit holds per axis: a move of (20, 20) still counts as a tap, (21, 0) does not.
    if (std::abs(end.x - begin.x) > kTapDistance || std::abs(end.y - begin.y) > kTapDistance) {
        return;
    }
    if (std::shared_ptr<FocusNode> focus = battle.GetFocusNode()) {
        focus->DoFocus(begin);
    }
}

}  // namespace maptap
