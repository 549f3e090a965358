/*
 * Passes touches from a listener on an owner node to a scroll view. The first overload switches
 * the list's own touches off, wraps it in a weak pointer and calls the second, which asks the
 * `list` function for the view anew when it handles a touch event, so a list that is replaced or
 * gone between two events is coped with.
 */
#include "app/layers/MainMenuUI/ListTouchForward.h"

#include "app/utils/LayoutUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/ScrollView.h"

#include <utility>

namespace {

bool insideView(engine::ui::ScrollView& list, engine::Vec2 point) {
    // The touch arrives in world coordinates, while the node test works in the list's own space.
    return isTouchInNode(list, list.convertToNodeSpace(point));
}

}  // namespace

void ForwardListTouches(engine::Node& owner, engine::ui::ScrollView& list, ListTouchClaim claim) {
    list.setTouchEnabled(false);
    engine::WeakPtr<engine::Node> weakList = list.getPtr();
    ListTouchOptions options;
    options.claim = claim;
    ForwardListTouches(
        owner,
        [weakList] { return static_cast<engine::ui::ScrollView*>(weakList.lock().get()); },
        std::move(options));
}

void ForwardListTouches(engine::Node& owner, std::function<engine::ui::ScrollView*()> list,
                        ListTouchOptions options) {
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [list, claim = options.claim, outside = options.outside](
                                engine::Touch& touch, engine::EventTouch&) {
        engine::ui::ScrollView* view = list();
        if (!view || !td::IsVisible(view) || !insideView(*view, touch.getLocation())) {
            if (outside) {
                outside(touch.getLocation());
            }
            return false;
        }
        const bool accepted = view->touchBegan(touch.getLocation());
        // touchBegan runs whatever the claim, so the list can start a scroll; the claim only
        // decides whether a touch the list turned down is still taken.
        return accepted || claim == ListTouchClaim::Always;
    };
    touches->onTouchMoved = [list, takesMoves = options.takesMoves](engine::Touch& touch,
                                                                     engine::EventTouch&) {
        if (takesMoves && !takesMoves()) {
            return;
        }
        if (engine::ui::ScrollView* view = list(); view && insideView(*view, touch.getLocation())) {
            view->touchMoved(touch.getLocation());
        }
    };
    touches->onTouchEnded = [list](engine::Touch& touch, engine::EventTouch&) {
        // No rectangle test here, unlike for moves: the list has to learn of the end even of a
        // touch that has left its view.
        if (engine::ui::ScrollView* view = list()) {
            view->touchEnded(touch.getLocation());
        }
    };
    touches->onTouchCancelled = [list](engine::Touch&, engine::EventTouch&) {
        if (engine::ui::ScrollView* view = list()) {
            view->touchCancelled();
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, &owner);
}
