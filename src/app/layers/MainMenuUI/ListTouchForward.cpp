#include "app/layers/MainMenuUI/ListTouchForward.h"

#include "app/utils/LayoutUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/ScrollView.h"

namespace {

bool insideView(engine::ui::ScrollView& list, engine::Vec2 point) {
    return isTouchInNode(list, list.convertToNodeSpace(point));
}

}  // namespace

void ForwardListTouches(engine::Node& owner, engine::ui::ScrollView& list, ListTouchClaim claim) {
    list.setTouchEnabled(false);
    engine::WeakPtr<engine::Node> weakList = list.getPtr();
    auto get = [weakList] {
        return std::static_pointer_cast<engine::ui::ScrollView>(weakList.lock());
    };
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [get, claim](engine::Touch& touch, engine::EventTouch&) {
        auto view = get();
        if (!view || !td::IsVisible(view.get()) || !insideView(*view, touch.getLocation())) {
            return false;
        }
        const bool accepted = view->touchBegan(touch.getLocation());
        return accepted || claim == ListTouchClaim::Always;
    };
    touches->onTouchMoved = [get](engine::Touch& touch, engine::EventTouch&) {
        if (auto view = get(); view && insideView(*view, touch.getLocation())) {
            view->touchMoved(touch.getLocation());
        }
    };
    touches->onTouchEnded = [get](engine::Touch& touch, engine::EventTouch&) {
        if (auto view = get()) {
            view->touchEnded(touch.getLocation());
        }
    };
    touches->onTouchCancelled = [get](engine::Touch&, engine::EventTouch&) {
        if (auto view = get()) {
            view->touchCancelled();
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, &owner);
}
