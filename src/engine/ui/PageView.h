// PageView: a horizontal row of pages, each the size of the view, turned by dragging. A drag
// farther than the turn threshold turns to the neighbouring page; a shorter one springs back.
//
// Notifications (ScrollView's listener): "pageTurned" with the new page index (from 0) when a
// drag or scrollToPage changed the current page.
#pragma once

#include "engine/ui/ScrollView.h"

#include <vector>

namespace engine::ui {

class PageView : public ScrollView {
public:
    static constexpr float kTurnTime = 0.3f;

    PageView();
    static Ptr<PageView> create() { return make<PageView>(); }

    /// Adds a page (its size becomes the view's).
    void addPage(const Ptr<Layout>& page);
    void insertPage(const Ptr<Layout>& page, std::size_t index);
    void removePageAtIndex(std::size_t index);
    void removeAllPages();
    const std::vector<Ptr<Layout>>& getPages() const { return m_pages; }
    Layout* getPage(std::size_t index) const;
    int getCurrentPageIndex() const { return m_current; }
    /// Turns to the page over kTurnTime; jumpToPage turns at once.
    void scrollToPage(std::size_t index);
    void jumpToPage(std::size_t index);

    /// How far (view pixels) a drag must go to turn the page; 0 means half the view's width.
    void setTurnThreshold(float distance) { m_threshold = distance; }
    float getTurnThreshold() const;

    void setContentSize(const Size& size) override;

protected:
    void onDragEnded(const Vec2& velocity) override;
    void onScrollStopped() override {}
    void onLayoutPassed() override { layoutPages(); }

private:
    void layoutPages();
    void turnTo(std::size_t index, float time);

    std::vector<Ptr<Layout>> m_pages;
    int m_current = -1;
    float m_threshold = 0.f;
};

}  // namespace engine::ui
