/*
 * Keeps pages side by side in the scroll view's inner container, page i at x = width * i, and
 * remembers which one is current (-1 while there are none). Adding, removing or resizing pages
 * ends in layoutPages, which puts the current page back in view. Drags and page calls end in
 * turnTo, which scrolls and reports a changed index.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

PageView::PageView() {
    setDirection(Direction::Horizontal);
    setInertiaScrollEnabled(false);
}

void PageView::addPage(const Ptr<Layout>& page) {
    insertPage(page, m_pages.size());
}

void PageView::insertPage(const Ptr<Layout>& page, std::size_t index) {
    // A page that already has a parent is refused, so one page cannot be listed twice.
    if (!page || page->getParent() != nullptr) {
        return;
    }
    index = std::min(index, m_pages.size());
    m_pages.insert(m_pages.begin() + static_cast<std::ptrdiff_t>(index), page);
    getInnerContainer()->addChild(page);
    if (m_current < 0) {
        m_current = 0;
    } else if (static_cast<int>(index) <= m_current && m_pages.size() > 1) {
        ++m_current;  // the shown page stays shown
    }
    layoutPages();
}

void PageView::removePageAtIndex(std::size_t index) {
    if (index >= m_pages.size()) {
        return;
    }
    getInnerContainer()->removeChild(m_pages[index].get());
    m_pages.erase(m_pages.begin() + static_cast<std::ptrdiff_t>(index));
    // Removing page 0 while page 2 shows makes the shown page 1. Removing the current page lets
    // its successor take the index, or falls back to the page before if it was the last.
    if (m_pages.empty()) {
        m_current = -1;
    } else if (static_cast<int>(index) < m_current ||
               m_current >= static_cast<int>(m_pages.size())) {
        --m_current;
    }
    layoutPages();
}

void PageView::removeAllPages() {
    for (const auto& page : m_pages) {
        getInnerContainer()->removeChild(page.get());
    }
    m_pages.clear();
    m_current = -1;
    layoutPages();
}

Layout* PageView::getPage(std::size_t index) const {
    return index < m_pages.size() ? m_pages[index].get() : nullptr;
}

float PageView::getTurnThreshold() const {
    return m_threshold > 0.f ? m_threshold : getContentSize().width * 0.5f;
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    layoutPages();
}

void PageView::layoutPages() {
    const Size view = getContentSize();
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->setAnchorPoint({0.f, 0.f});
        m_pages[i]->setContentSize(view);
        m_pages[i]->setPosition(view.width * static_cast<float>(i), 0.f);
    }
    // This stops motion and resets the offset to the start, so the current page's offset has to be
    // set after it.
    setInnerContainerSize({view.width * static_cast<float>(m_pages.size()), view.height});
    if (m_current >= 0) {
        setInnerOffset(clampOffset({-view.width * static_cast<float>(m_current), 0.f}));
    }
}

void PageView::turnTo(std::size_t index, float time) {
    if (m_pages.empty()) {
        return;
    }
    index = std::min(index, m_pages.size() - 1);
    scrollToOffset({-getContentSize().width * static_cast<float>(index), 0.f}, time);
    // With an unchanged index the scroll only returns to the same page, so nothing is reported.
    if (static_cast<int>(index) != m_current) {
        m_current = static_cast<int>(index);
        notify("pageTurned", m_current);
    }
}

void PageView::scrollToPage(std::size_t index) {
    turnTo(index, kTurnTime);
}

void PageView::jumpToPage(std::size_t index) {
    turnTo(index, 0.f);
}

void PageView::onDragEnded(const Vec2&) {
    if (m_current < 0) {
        return;
    }
    // How far the content moved from where the current page sits.
    float rest = -getContentSize().width * static_cast<float>(m_current);
    float moved = getInnerOffset().x - rest;
    int target = m_current;
    // With width 400 and page 1 current, rest is -400; an offset of -650 gives moved -250, past
    // the default threshold of 200, so page 2 is next.
    if (std::fabs(moved) > getTurnThreshold()) {
        target += moved < 0.f ? 1 : -1;  // content moved left: the next page
    }
    target = std::clamp(target, 0, static_cast<int>(m_pages.size()) - 1);
    turnTo(static_cast<std::size_t>(target), kTurnTime);
}

}  // namespace engine::ui
