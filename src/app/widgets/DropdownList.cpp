/*
 * Shows the chosen item on a head sprite and unfolds the other items as buttons beneath it. A
 * touch on the head calls CreateList or DumpList; a touch on an option goes to choose, which asks
 * the item's callback, then redraws the head and folds the column. Item indices count from 1
 * throughout, so m_items is read at index - 1. m_bOpen records the state but follows a touch on
 * the head with a short delay, under the key "openFlag".
 */
#include "app/widgets/DropdownList.h"

#include "app/utils/LayoutUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr int kClickSound = 53;
constexpr float kFlagDelay = 0.1f;

// Returns one of its arguments by reference, so neither may be a temporary if the result is kept.
const std::string& orDefault(const std::string& value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

}  // namespace

engine::Ptr<DropdownList> DropdownList::create(std::vector<DropdownItem> items,
                                               DropdownConfig config) {
    auto head = engine::make<DropdownList>();
    head->m_items = std::move(items);
    head->m_config = std::move(config);
    // Anything below 1 becomes the first item. An index past the end is kept, and showHead then
    // draws just the main background, as it does for an empty list.
    head->m_curIndex = head->m_config.initIndex >= 1 ? head->m_config.initIndex : 1;
    head->showHead();
    return head;
}

void DropdownList::showHead() {
    if (m_curIndex < 1 || m_curIndex > static_cast<int>(m_items.size())) {
        if (m_config.mainBg) {
            setTexture(*m_config.mainBg);
        }
        return;
    }
    const DropdownItem& item = m_items[static_cast<std::size_t>(m_curIndex - 1)];
    setTexture(m_config.mainBg ? *m_config.mainBg : item.normalBg);
    auto* icon = dynamic_cast<engine::ui::ImageView*>(getChildByName("icon"));
    // The icon is found again by name, so later choices swap its texture instead of stacking a
    // second one.
    if (!icon) {
        auto made = engine::ui::ImageView::create(item.icon);
        made->setName("icon");
        made->setScale(0.6f);
        td::AddRelaPos(this, made, 1, {0.9f, 0.5f});
        icon = made.get();
    } else {
        icon->loadTexture(item.icon);
    }
    td::BtnSetTitle(this, item.str, m_config.fontSize);
}

void DropdownList::onEnter() {
    engine::Sprite::onEnter();
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        const bool onScreen = td::IsVisible(this);
        // The bounding box is in the parent's coordinates, so the touch has to be converted to
        // them too.
        const engine::Vec2 point =
            getParent() ? getParent()->convertToNodeSpace(touch.getLocation()) : touch.getLocation();
        if (onScreen && getBoundingBox().containsPoint(point)) {
            const bool open = !m_bOpen;
            if (open) {
                CreateList();
            } else {
                DumpList();
            }
            // Until the delay ends m_bOpen keeps its old value, so a touch outside within 0.1
            // seconds of opening is not yet taken as closing the column. The key lets the other
            // paths cancel a pending change.
            scheduleOnce([this, open] { m_bOpen = open; }, kFlagDelay, "openFlag");
            G_SoundUtil().PlaySound(kClickSound);
            return true;
        }
        if (m_bOpen && onScreen) {  // a tap outside the open column closes it, and only that
            DumpList();
            // Without this a pending change could mark the list open after it has been folded.
            unschedule("openFlag");
            m_bOpen = false;
            return true;
        }
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

void DropdownList::CreateList() {
    // Clearing first keeps a second call from doubling the options.
    DumpList();
    const engine::Size head = getContentSize();
    int row = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        if (index == m_curIndex) {
            continue;
        }
        // Rows count only the options shown. With three items, item 2 chosen and a head 40 high,
        // items 1 and 3 stand at y -40 and -80, leaving no hole.
        ++row;
        const DropdownItem& item = m_items[i];
        // Missing images fall back in a chain: pressed to normal, then disabled to whatever
        // pressed resolved to.
        const std::string& press = orDefault(item.pressBg, item.normalBg);
        const std::string& disabled = orDefault(item.disableBg, press);
        auto button = item.disable ? engine::ui::Button::create(disabled, disabled, disabled)
                                   : engine::ui::Button::create(item.normalBg, press, disabled);
        button->setName("Option_" + std::to_string(index));
        if (!item.disable) {
            auto icon = engine::Sprite::create(item.icon);
            icon->setScale(0.6f);
            td::AddRelaPos(button.get(), icon, 1, {0.9f, 0.5f});
        }
        button->setAnchorPoint({0, 0});
        td::BtnSetTitle(button.get(), item.str, m_config.fontSize);
        button->setPosition(0, -static_cast<float>(row) * head.height);
        td::BtnAddTouch(button.get(), [this, index](engine::ui::Widget*) { choose(index); });
        addChild(button);
        m_options.push_back(button);
    }
}

void DropdownList::choose(int index) {
    const DropdownItem& item = m_items[static_cast<std::size_t>(index - 1)];
    // Holds the head through the callback, which might remove it.
    auto keep = getPtr();
    if (item.callfunc) {
        const std::optional<bool> result = item.callfunc(index);
        // Only an explicit false refuses the choice, leaving the column open and the head as it
        // was. True or no result goes on.
        if (result && !*result) {
            return;
        }
    }
    unschedule("openFlag");
    m_bOpen = false;
    m_curIndex = index;
    showHead();
    DumpList();
}

void DropdownList::DumpList() {
    std::vector<engine::Ptr<engine::ui::Button>> options;
    // m_options is emptied before any button is removed, and the local list keeps the buttons
    // alive until the loop is over.
    options.swap(m_options);
    for (const auto& option : options) {
        option->removeFromParent();
    }
}
