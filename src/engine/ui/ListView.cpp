/*
 * Keeps a row or column of widgets in m_items, in display order, with the same widgets as children
 * of the scroll view's inner container. Adding or removing an item changes both, then
 * refreshView() sizes the container and positions every item from scratch. Changes of margin,
 * gravity or view size take the same route. Scrolling to an item and matching a tap both read the
 * item boxes that this layout leaves behind.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ListView::ListView() = default;

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    refreshView();  // gravity and the start of the list follow the new view
}

void ListView::setItemsMargin(float margin) {
    m_margin = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity) {
    m_gravity = gravity;
    refreshView();
}

void ListView::pushBackCustomItem(const Ptr<Widget>& item) {
    insertCustomItem(item, m_items.size());
}

void ListView::insertCustomItem(const Ptr<Widget>& item, std::size_t index) {
    // A null item, or one that still has a parent, is ignored without a message, so a widget must
    // be detached before it is added here.
    if (!item || item->getParent() != nullptr) {
        return;
    }
    index = std::min(index, m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    getInnerContainer()->addChild(item);
    refreshView();
}

Widget* ListView::pushBackDefaultItem() {
    return insertDefaultItem(m_items.size());
}

Widget* ListView::insertDefaultItem(std::size_t index) {
    if (!m_itemModel) {
        return nullptr;
    }
    Ptr<Widget> item = m_itemModel();
    if (!item) {
        return nullptr;
    }
    insertCustomItem(item, index);
    return item.get();
}

void ListView::removeItem(std::size_t index) {
    if (index >= m_items.size()) {
        return;
    }
    // This copy keeps the item alive once erase() drops the list's reference; removeChild() still
    // needs the pointer.
    Ptr<Widget> item = m_items[index];
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    getInnerContainer()->removeChild(item.get());
    // Later items move down one index, so a remembered selection could name a different item.
    m_selected = -1;
    refreshView();
}

void ListView::removeLastItem() {
    if (!m_items.empty()) {
        removeItem(m_items.size() - 1);
    }
}

void ListView::removeAllItems() {
    // m_items still holds each item while it is detached, and the layout runs once at the end
    // instead of once per item.
    for (const auto& item : m_items) {
        getInnerContainer()->removeChild(item.get());
    }
    m_items.clear();
    m_selected = -1;
    refreshView();
}

Widget* ListView::getItem(std::size_t index) const {
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

int ListView::getIndex(const Widget* item) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Works in two passes: the first adds up the length along the direction, the second places the
// items. Hidden items keep their space, as visibility is not checked.
void ListView::refreshView() {
    bool vertical = getDirection() != Direction::Horizontal;
    const Size view = getContentSize();
    // The box of each item as placed, scale included.
    auto boxOf = [](const Widget& w) {
        return Size(w.getContentSize().width * std::fabs(w.getScaleX()),
                    w.getContentSize().height * std::fabs(w.getScaleY()));
    };
    float length = 0.f;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Size box = boxOf(*m_items[i]);
        // The margin counts only between items: three items of 40 with margin 5 give 130.
        length += (vertical ? box.height : box.width) + (i > 0 ? m_margin : 0.f);
    }
    // Keep the distance scrolled from the start across the resize.
    Vec2 before = getInnerOffset();
    // Must be read before the resize, because minOffset() is asked again afterwards for the new
    // range.
    float scrolledFromStart = vertical ? before.y - minOffset().y : -before.x;
    // Never smaller than the view, so a short vertical list still starts at the top.
    Size inner = vertical ? Size(view.width, std::max(length, view.height))
                          : Size(std::max(length, view.width), view.height);
    setInnerContainerSize(inner);
    inner = getInnerContainerSize();

    // y grows upwards, so a column starts at the container's top and the cursor moves down. With
    // height 300, margin 10 and two items 100 high anchored at 0.5, the positions are 250 and 140.
    float cursor = vertical ? inner.height : 0.f;
    for (const auto& item : m_items) {
        Size box = boxOf(*item);
        const Vec2& a = item->getAnchorPoint();
        Vec2 pos;
        if (vertical) {
            pos.y = cursor - (1.f - a.y) * box.height;
            cursor -= box.height + m_margin;
            switch (m_gravity) {
                case Gravity::Left:
                    pos.x = a.x * box.width;
                    break;
                case Gravity::Right:
                    pos.x = inner.width - (1.f - a.x) * box.width;
                    break;
                // A gravity meant for the other direction, such as Top in a column, also centres.
                default:
                    pos.x = inner.width * 0.5f + (a.x - 0.5f) * box.width;
                    break;
            }
        } else {
            pos.x = cursor + a.x * box.width;
            cursor += box.width + m_margin;
            switch (m_gravity) {
                case Gravity::Bottom:
                    pos.y = a.y * box.height;
                    break;
                case Gravity::Top:
                    pos.y = inner.height - (1.f - a.y) * box.height;
                    break;
                default:
                    pos.y = inner.height * 0.5f + (a.y - 0.5f) * box.height;
                    break;
            }
        }
        item->setPosition(pos);
    }
    Vec2 after =
        vertical ? Vec2{0.f, minOffset().y + scrolledFromStart} : Vec2{-scrolledFromStart, 0.f};
    setInnerOffset(clampOffset(after));
}

Vec2 ListView::offsetForItem(std::size_t index) const {
    const Widget* item = getItem(index);
    if (!item) {
        // With no such item the current offset is the target, so the list stays where it is.
        return getInnerOffset();
    }
    bool vertical = getDirection() != Direction::Horizontal;
    Rect box = item->getBoundingBox();  // in the inner container's space
    if (vertical) {
        // The item's top at the view's top.
        return clampOffset({0.f, getContentSize().height - box.getMaxY()});
    }
    return clampOffset({-box.getMinX(), 0.f});
}

void ListView::jumpToItem(std::size_t index) {
    scrollToOffset(offsetForItem(index), 0.f);
}

void ListView::scrollToItem(std::size_t index, float time) {
    scrollToOffset(offsetForItem(index), time);
}

void ListView::onTap(const Vec2& worldPoint) {
    if (!containsWorldPoint(worldPoint)) {
        return;  // released outside the view, on an item scrolled out of sight
    }
    Vec2 p = getInnerContainer()->convertToNodeSpace(worldPoint);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->isVisible() && m_items[i]->getBoundingBox().containsPoint(p)) {
            // Set before notify(), so a handler that asks for the selected index gets this item.
            // Returning straight after means the loop never goes on over a list the handler may
            // have changed.
            m_selected = static_cast<int>(i);
            notify("clicked", m_selected);
            return;
        }
    }
}

}  // namespace engine::ui
