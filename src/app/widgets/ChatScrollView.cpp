/*
 * Keeps a column of chat lines that grows at its lower end. append drops the oldest line once the
 * maximum is reached, adds the new one and asks for an update; relayer works out all positions
 * afresh from the heights of the lines. Both work on m_showViews, whose order, oldest first, is
 * the order on screen.
 */
#include "app/widgets/ChatScrollView.h"

#include <algorithm>

engine::Ptr<ChatScrollView> ChatScrollView::Create(engine::Node* parent, engine::Size size,
                                                   engine::Vec2 position,
                                                   std::optional<int> maxCount) {
    auto view = engine::make<ChatScrollView>();
    view->setScrollDir(Direction::Vertical);
    view->setDirection(Direction::Vertical);
    view->setSize(size.width, size.height);
    view->initAttribute(0, 1, kLeftMargin, 0, 0, 0, 0, 0);
    view->setBounceEnabled(true);
    view->setAnchorPoint({0.5f, 0.f});
    view->setPosition(position);
    if (parent) {
        parent->addChild(view, 10);
    }
    view->setMax(maxCount);
    return view;
}

void ChatScrollView::append(const engine::Ptr<engine::Node>& node) {
    if (m_maxCount && !m_showViews.empty() &&
        static_cast<int>(m_showViews.size()) >= *m_maxCount) {
        // The oldest line leaves the view and the view's keeping, so that a long chat holds
        // no more than the maximum.
        engine::Ptr<engine::ui::Widget> oldest = m_showViews.front();
        m_showViews.erase(m_showViews.begin());
        std::erase(m_allViews, oldest);
    }
    addView(node);
    // Relies on addView having put the new line last in m_allViews.
    m_showViews.push_back(m_allViews.back());
    updateView();
}

void ChatScrollView::relayer() {
    const std::size_t n = m_showViews.size();
    // n is unsigned, so n - 1 below would wrap round for an empty list.
    if (n == 0) {
        return;
    }
    const engine::Size view = getContentSize();
    float lines = 0;
    for (const auto& line : m_showViews) {
        lines += line->getBoundingBox().size.height;
    }
    const float stack = 2 * m_upGap + lines + float(n - 1) * m_gapY;
    const float height = std::max(view.height, stack);
    setInnerContainerSize({view.width, height});
    // The lines stand on the bottom of the content, oldest on top, each by its own height.
    float top = stack - m_upGap;
    for (const auto& line : m_showViews) {
        const engine::Size size = line->getBoundingBox().size;
        const float bottom = top - size.height;
        // The position given is the line's centre, which fits lines anchored at their middle.
        line->setPosition(m_leftGap + size.width / 2, bottom + size.height / 2);
        top = bottom - m_gapY;
    }
    jumpToBottom();
}
