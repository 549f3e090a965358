/*
 * Chooses a picture from the id, follows one touch at a time, and opens a page that depends on the
 * id's range. create() stores itemId and bShowSource, which onTouchEnded reads when the tap comes.
 * The listener made in onEnter sums vertical movement in m_moved and calls onTouchEnded only if
 * the sum stays below kDragDistance.
 */
#include "app/widgets/TouchIcon.h"

#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"

#include <cmath>

// The static is built on the first call, so a factory can be set even during static initialisation
// of another file.
std::function<engine::Ptr<BaseDlg>(int itemId)>& TouchIcon::ItemSourceFactory() {
    static std::function<engine::Ptr<BaseDlg>(int)> factory;
    return factory;
}

engine::Ptr<TouchIcon> TouchIcon::create(int itemId, bool bHaveStar,
                                         std::optional<bool> bShowSource) {
    auto icon = engine::make<TouchIcon>();
    if (bHaveStar) {
        td::AdoptIcon(*icon, *td::CreateItemIcon(itemId, true));
    } else if (std::optional<std::string> file = td::GetItemIcon(itemId)) {
        // A picture found for the id wins, even for an id above kLastItemId; the gem branch is
        // reached when the lookup finds none.
        icon->setTexture(*file);
    } else if (itemId > kLastItemId) {
        td::AdoptIcon(*icon, *td::CreateItemIcon(itemId, false));  // a gem: its own picture
    } else {
        icon->setTexture(std::string(td::NOT_FOUND_ICON));
    }
    icon->itemId = itemId;
    icon->bShowSource = bShowSource.value_or(true);
    return icon;
}

void TouchIcon::onEnter() {
    engine::Sprite::onEnter();
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(false);  // a list under it still scrolls
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        m_moved = 0;
        // The bounding box is in the parent's coordinates, so the touch is converted to the
        // parent's space, not the icon's own.
        return td::IsVisible(this) && GuideManager::GetInstance()->IsForceGuideOver() &&
               getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch.getLocation()));
    };
    touches->onTouchMoved = [this](engine::Touch& touch, engine::EventTouch&) {
        // The sum never shrinks: 12 up and 12 back down make 24, a drag, although the finger is
        // back where it began. Sideways movement is not counted.
        m_moved += std::abs(touch.getDelta().y);  // up and down both count
    };
    touches->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) {
        const bool tap = m_moved < kDragDistance;
        m_moved = 0;
        if (tap) {
            onTouchEnded();
        }
    };
    touches->onTouchCancelled = [this](engine::Touch&, engine::EventTouch&) { m_moved = 0; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

// By id, 15000 opens the weapon page; 20000 and 80000 lead to the source dialog if bShowSource is
// set and to the item detail if not; 80001 opens the item detail whatever the flag says.
void TouchIcon::onTouchEnded() {
    td::ShowRP(this, false);
    // Gems have no item record and so no sources: they show their detail.
    if (itemId >= 20000 && itemId <= kLastItemId && bShowSource) {
        if (ItemSourceFactory()) {
            td::popView(ItemSourceFactory()(itemId), false);
        } else {
            td::alert(ModuleControl::kNotAvailable, true);
        }
    } else if (itemId >= 20000) {
        engine::Value data = engine::Value::table();
        data.set("itemId", itemId);
        data.set("showType", 2);
        g_MC().OpenModule(td::UIModule::ItemDetail, data);
    } else {
        engine::Value data = engine::Value::table();
        data.set("weaponId", itemId);
        data.set("infoOnly", true);
        g_MC().OpenModule(td::UIModule::WeaponUpgrade, data);
    }
    pu().HideNativeAd();
}
