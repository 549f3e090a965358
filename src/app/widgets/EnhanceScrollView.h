// A scroll view over any display nodes: each node is wrapped in a container of its size, the
// containers shown are laid out in a grid (fixed columns in the vertical layout, fixed rows in
// the horizontal one) with margins and gaps, and a tap on an item (a touch that moves less
// than kTapDistance) reaches the item-click callback with the node.
#pragma once

#include "engine/ui/ScrollView.h"

#include <functional>
#include <optional>
#include <vector>

class EnhanceScrollView : public engine::ui::ScrollView {
public:
    /// A touch that moves this far (or farther) is a drag, not a tap.
    static constexpr float kTapDistance = 10;
    static constexpr int kNodeTag = 1;

    using ItemClickCallback = std::function<void(engine::Node* node)>;
    using Filter = std::function<bool(engine::Node* node)>;

    static engine::Ptr<EnhanceScrollView> create();
    EnhanceScrollView();

    /// Each argument left out takes its default (1, 1, 0, 0, 0, 0, 0, 0). The right and bottom
    /// margins are kept but the layout does not use them.
    void initAttribute(std::optional<int> row = {}, std::optional<int> col = {},
                       std::optional<float> leftGap = {}, std::optional<float> rightGap = {},
                       std::optional<float> bottomGap = {}, std::optional<float> upGap = {},
                       std::optional<float> gapX = {}, std::optional<float> gapY = {});
    /// The layout direction (the view itself scrolls vertically).
    void setScrollDir(Direction direction) { m_scrollDir = direction; }
    void setSize(float width, float height);

    /// Wraps the node in a new container and keeps it; nothing shows yet.
    engine::ui::Widget* addView(const engine::Ptr<engine::Node>& node);
    void addViews(const std::vector<engine::Ptr<engine::Node>>& nodes);
    /// Puts the shown containers back on the content in order and lays them out.
    void updateView();
    virtual void relayer();
    /// No filter: every container shows. A filter: the containers whose node it accepts.
    void fiter(const Filter& filter = {});
    void registerItemClickCallback(ItemClickCallback callback) {
        m_itemClickCallback = std::move(callback);
    }

    const std::vector<engine::Ptr<engine::ui::Widget>>& getAllViews() const { return m_allViews; }
    const std::vector<engine::Ptr<engine::ui::Widget>>& getShowViews() const { return m_showViews; }

    void onExit() override;
    /// The view's own touches go on scrolling; on the way they are watched for item taps.
    bool touchBegan(const engine::Vec2& worldPoint) override;
    void touchMoved(const engine::Vec2& worldPoint) override;
    void touchEnded(const engine::Vec2& worldPoint) override;
    void touchCancelled() override;

protected:
    /// The screen point lies in the container's box (in the container's parent's space).
    static bool viewContainsPoint(const engine::ui::Widget& container, engine::Vec2 world);
    void addTouch();
    bool onTouchBegan(engine::Vec2 world);
    void onTouchMoved(engine::Vec2 world);
    void onTouchEnded();

    std::vector<engine::Ptr<engine::ui::Widget>> m_allViews;
    std::vector<engine::Ptr<engine::ui::Widget>> m_showViews;
    int m_row = 1;
    int m_col = 1;
    float m_leftGap = 0, m_rightGap = 0, m_bottomGap = 0, m_upGap = 0;
    float m_gapX = 0, m_gapY = 0;
    Direction m_scrollDir = Direction::Vertical;
    float m_width = 0, m_height = 0;
    ItemClickCallback m_itemClickCallback;

    bool m_eventListener = false;  ///< the tap watch is on
    bool m_isTouching = false;
    engine::ui::Widget* m_clickView = nullptr;
    engine::Vec2 m_touchStart;
};
