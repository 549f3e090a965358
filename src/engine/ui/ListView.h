// ListView: a scroll view that lays its items out in one column (vertical) or one row
// (horizontal), with a margin between items and a gravity across the direction. Items come
// from the caller or from an item template (a factory, e.g. a layout loaded per row).
//
// Notifications (ScrollView's, plus): "clicked" with the item index when a touch ends on an
// item without dragging. Indices count from 0.
#pragma once

#include "engine/ui/ScrollView.h"

#include <functional>
#include <vector>

namespace engine::ui {

class ListView : public ScrollView {
public:
    /// Across the direction: Left/Right/CenterHorizontal for vertical lists,
    /// Top/Bottom/CenterVertical for horizontal ones.
    enum class Gravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };
    using ItemFactory = std::function<Ptr<Widget>()>;

    ListView();
    static Ptr<ListView> create() { return make<ListView>(); }

    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_margin; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return m_gravity; }
    /// The template for pushBackDefaultItem / insertDefaultItem.
    void setItemModel(ItemFactory factory) { m_itemModel = std::move(factory); }

    void pushBackCustomItem(const Ptr<Widget>& item);
    /// `index` past the end appends.
    void insertCustomItem(const Ptr<Widget>& item, std::size_t index);
    /// Adds an item made by the template; returns it (nullptr without a template).
    Widget* pushBackDefaultItem();
    Widget* insertDefaultItem(std::size_t index);
    void removeItem(std::size_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(std::size_t index) const;
    const std::vector<Ptr<Widget>>& getItems() const { return m_items; }
    /// The item's index, or -1.
    int getIndex(const Widget* item) const;
    /// The item of the last "clicked", or -1.
    int getCurSelectedIndex() const { return m_selected; }

    /// Lays the items out again (after their sizes changed); keeps the scroll position.
    void refreshView();
    /// Shows the item at the start of the view (top or left), at once or over `time`.
    void jumpToItem(std::size_t index);
    void scrollToItem(std::size_t index, float time);

    void setContentSize(const Size& size) override;

protected:
    void onTap(const Vec2& worldPoint) override;
    void onLayoutPassed() override { refreshView(); }

private:
    Vec2 offsetForItem(std::size_t index) const;

    std::vector<Ptr<Widget>> m_items;
    float m_margin = 0.f;
    Gravity m_gravity = Gravity::CenterHorizontal;
    ItemFactory m_itemModel;
    int m_selected = -1;
};

}  // namespace engine::ui
