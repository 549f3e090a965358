#include "app/widgets/EnhanceScrollView.h"

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

engine::Ptr<EnhanceScrollView> EnhanceScrollView::create() {
    return engine::make<EnhanceScrollView>();
}

EnhanceScrollView::EnhanceScrollView() {
    setTouchEnabled(true);
    addTouch();
}

void EnhanceScrollView::initAttribute(std::optional<int> row, std::optional<int> col,
                                      std::optional<float> leftGap, std::optional<float> rightGap,
                                      std::optional<float> bottomGap, std::optional<float> upGap,
                                      std::optional<float> gapX, std::optional<float> gapY) {
    m_row = row.value_or(1);
    m_col = col.value_or(1);
    m_leftGap = leftGap.value_or(0);
    m_rightGap = rightGap.value_or(0);
    m_bottomGap = bottomGap.value_or(0);
    m_upGap = upGap.value_or(0);
    m_gapX = gapX.value_or(0);
    m_gapY = gapY.value_or(0);
}

void EnhanceScrollView::setSize(float width, float height) {
    m_width = width;
    m_height = height;
    setContentSize({width, height});
}

engine::ui::Widget* EnhanceScrollView::addView(const engine::Ptr<engine::Node>& node) {
    auto container = engine::ui::Layout::create();
    const engine::Size size = node->getContentSize();
    container->setContentSize(size);
    container->setAnchorPoint({0.5f, 0.5f});
    node->setTag(kNodeTag);
    // The node's box fills the container, whatever its anchor (centred for a centred node).
    const engine::Vec2 anchor = node->getAnchorPoint();
    node->setPosition(size.width * anchor.x, size.height * anchor.y);
    container->addChild(node, 1);
    m_allViews.push_back(container);
    return container.get();
}

void EnhanceScrollView::addViews(const std::vector<engine::Ptr<engine::Node>>& nodes) {
    for (const auto& node : nodes) {
        addView(node);
    }
}

void EnhanceScrollView::updateView() {
    getInnerContainer()->removeAllChildren();
    for (const auto& container : m_showViews) {
        getInnerContainer()->addChild(container);
    }
    relayer();
}

void EnhanceScrollView::fiter(const Filter& filter) {
    if (!filter) {
        m_showViews = m_allViews;
    } else {
        m_showViews.clear();
        for (const auto& container : m_allViews) {
            if (filter(container->getChildByTag(kNodeTag))) {
                m_showViews.push_back(container);
            }
        }
    }
    updateView();
}

void EnhanceScrollView::relayer() {
    const int n = static_cast<int>(m_showViews.size());
    if (n == 0) {
        return;
    }
    const engine::Size view = getContentSize();
    const engine::Size cell = m_showViews.front()->getBoundingBox().size;
    const bool vertical = m_scrollDir != Direction::Horizontal;
    int rows = 1;
    int columns = 1;
    engine::Size content = view;
    if (vertical) {
        columns = std::max(1, m_col);
        rows = (n + columns - 1) / columns;
        content.height = std::max(view.height, 2 * m_upGap + float(rows) * cell.height +
                                                   float(rows - 1) * m_gapY);
    } else {
        rows = std::max(1, m_row);
        columns = (n + rows - 1) / rows;
        content.width = std::max(view.width, 2 * m_leftGap + float(columns) * cell.width +
                                                 float(columns - 1) * m_gapX);
    }
    setInnerContainerSize(content);
    for (int i = 0; i < n; ++i) {
        const int column = vertical ? i % columns : i / rows;
        const int row = vertical ? i / columns : i % rows;
        m_showViews[static_cast<std::size_t>(i)]->setPosition(
            m_leftGap + float(column) * (cell.width + m_gapX) + cell.width / 2,
            content.height - (m_upGap + float(row) * (cell.height + m_gapY)) - cell.height / 2);
    }
    if (vertical) {
        jumpToTop();
    }
}

bool EnhanceScrollView::viewContainsPoint(const engine::ui::Widget& container, engine::Vec2 world) {
    engine::Node* parent = container.getParent();
    return parent && container.getBoundingBox().containsPoint(parent->convertToNodeSpace(world));
}

void EnhanceScrollView::addTouch() {
    // The view takes its touches itself (it never swallows them from its own scrolling): the
    // touch overrides below watch them for taps on the way.
    m_eventListener = true;
}

bool EnhanceScrollView::touchBegan(const engine::Vec2& worldPoint) {
    const bool taken = engine::ui::ScrollView::touchBegan(worldPoint);
    if (taken && m_eventListener) {
        onTouchBegan(worldPoint);
    }
    return taken;
}

void EnhanceScrollView::touchMoved(const engine::Vec2& worldPoint) {
    engine::ui::ScrollView::touchMoved(worldPoint);
    if (m_isTouching) {
        onTouchMoved(worldPoint);
    }
}

void EnhanceScrollView::touchEnded(const engine::Vec2& worldPoint) {
    engine::ui::ScrollView::touchEnded(worldPoint);
    if (m_isTouching) {
        onTouchEnded();
    }
}

void EnhanceScrollView::touchCancelled() {
    engine::ui::ScrollView::touchCancelled();
    m_clickView = nullptr;
    m_isTouching = false;
}

bool EnhanceScrollView::onTouchBegan(engine::Vec2 world) {
    engine::Node* parent = getParent();
    if (!parent || !isVisibleInTree() ||
        !getBoundingBox().containsPoint(parent->convertToNodeSpace(world))) {
        return false;
    }
    m_isTouching = true;
    m_touchStart = world;
    m_clickView = nullptr;
    for (const auto& container : m_showViews) {
        if (viewContainsPoint(*container, world)) {
            m_clickView = container.get();
            break;
        }
    }
    return true;
}

void EnhanceScrollView::onTouchMoved(engine::Vec2 world) {
    const engine::Vec2 moved = world - m_touchStart;
    if (moved.x * moved.x + moved.y * moved.y >= kTapDistance * kTapDistance) {
        m_clickView = nullptr;
    }
}

void EnhanceScrollView::onTouchEnded() {
    engine::ui::Widget* tapped = m_clickView;
    m_clickView = nullptr;
    m_isTouching = false;
    if (tapped && m_itemClickCallback) {
        m_itemClickCallback(tapped->getChildByTag(kNodeTag));
    }
}

void EnhanceScrollView::onExit() {
    engine::ui::ScrollView::onExit();
    m_eventListener = false;
    m_clickView = nullptr;
    m_showViews.clear();
    m_allViews.clear();
}
