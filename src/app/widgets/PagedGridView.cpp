/*
 * Lays out a list of cells as pages of a fixed grid and turns a tap into the index of the cell
 * under it. The cell list is kept beside the pages and gives a cell its index over all of them, so
 * both are replaced together. Touches come from a listener on the owning dialog, which filters
 * them before the page view sees them. The page counter is separate and shows just the numbers its
 * caller passes in.
 */
#include "app/widgets/PagedGridView.h"

#include "app/utils/IconUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <memory>

engine::Ptr<PagedGridView> PagedGridView::create(int columns, int rows) {
    return engine::make<PagedGridView>(columns, rows);
}

// Both counts are raised to at least 1, because cell size, page count and slot position are
// computed by dividing by them.
PagedGridView::PagedGridView(int columns, int rows)
    : m_columns(std::max(1, columns)), m_rows(std::max(1, rows)) {
    setDirection(Direction::Horizontal);
    setTouchEnabled(false);
}

int PagedGridView::PageCountFor(std::size_t entries) const {
    // Rounds up: with 12 cells to a page, 13 entries give (13 + 11) / 12 = 2. No entries give 11 /
    // 12 = 0, which becomes 1.
    const std::size_t per = static_cast<std::size_t>(GetPageItemCount());
    return std::max(1, static_cast<int>((entries + per - 1) / per));
}

void PagedGridView::RemoveAllCells() {
    removeAllPages();
    m_cells.clear();
}

// An empty list leaves the view without a page, although PageCountFor answers 1 for it;
// FeedPagedView therefore tests the pages themselves.
void PagedGridView::SetCells(const std::vector<engine::Ptr<engine::ui::Widget>>& cells) {
    RemoveAllCells();
    m_cells = cells;
    // The view needs its size before it gets its cells, since the cell pitch is computed from it
    // here.
    const engine::Size view = getContentSize();
    const float cellW = view.width / static_cast<float>(m_columns);
    const float cellH = view.height / static_cast<float>(m_rows);
    const std::size_t per = static_cast<std::size_t>(GetPageItemCount());
    for (std::size_t first = 0; first < m_cells.size(); first += per) {
        auto page = engine::ui::Layout::create();
        page->setContentSize(view);
        for (std::size_t k = first; k < std::min(m_cells.size(), first + per); ++k) {
            const int slot = static_cast<int>(k - first);
            const auto& cell = m_cells[k];
            cell->setAnchorPoint({0.5f, 0.5f});
            // Places the centre of the cell; y grows upward, so rows are subtracted from the
            // height. In a 300 x 200 view of 3 x 2 cells, slot 4 is column 1, row 1: x = 100 * 1.5
            // = 150, y = 200 - 100 * 1.5 = 50.
            cell->setPosition(cellW * (static_cast<float>(slot % m_columns) + 0.5f),
                              view.height - cellH * (static_cast<float>(slot / m_columns) + 0.5f));
            page->addChild(cell);
        }
        addPage(page);
    }
}

engine::ui::Widget* PagedGridView::GetItem(std::size_t index) const {
    return index < m_cells.size() ? m_cells[index].get() : nullptr;
}

void PagedGridView::onTap(const engine::Vec2& worldPoint) {
    // Without this check a point outside the view could match a cell on a page that is scrolled
    // out of sight.
    if (!containsWorldPoint(worldPoint)) {
        return;
    }
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        engine::ui::Widget& cell = *m_cells[i];
        if (!cell.getParent() || !td::IsVisible(&cell)) {
            continue;
        }
        // The bounding box is in the coordinates of the cell's page, so the point is converted
        // into that space first. The first match ends the search; a tap between cells reports
        // nothing.
        if (cell.getBoundingBox().containsPoint(cell.getParent()->convertToNodeSpace(worldPoint))) {
            notify("clicked", static_cast<int>(i));
            return;
        }
    }
}

void FeedPagedView(engine::Node& owner, PagedGridView& view) {
    view.setTouchEnabled(false);
    engine::WeakPtr<engine::Node> weakView = view.getPtr();
    auto get = [weakView] { return std::static_pointer_cast<PagedGridView>(weakView.lock()); };
    auto inside = [](PagedGridView& pages, engine::Vec2 point) {
        return isTouchInNode(pages, pages.convertToNodeSpace(point));
    };
    // The callbacks capture by value, so the travel sits behind a shared pointer to be one count
    // for them all.
    auto moved = std::make_shared<float>(0.f);
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [get, inside, moved](engine::Touch& touch, engine::EventTouch&) {
        *moved = 0;
        auto pages = get();
        if (!pages || pages->getPages().empty() || !td::IsVisible(pages.get()) ||
            !inside(*pages, touch.getLocation())) {
            return false;
        }
        return pages->touchBegan(touch.getLocation());
    };
    touches->onTouchMoved = [get, inside, moved](engine::Touch& touch, engine::EventTouch&) {
        *moved += std::abs(touch.getLocation().x - touch.getPreviousLocation().x);
        // Steps add up without their sign: 12 px right and 8 px back make 20 and pass, though the
        // finger is only 4 px from its start.
        if (*moved < PagedGridView::kMoveThreshold) {
            return;
        }
        if (auto pages = get(); pages && inside(*pages, touch.getLocation())) {
            pages->touchMoved(touch.getLocation());
        }
    };
    touches->onTouchEnded = [get, moved](engine::Touch& touch, engine::EventTouch&) {
        *moved = 0;
        // The end is passed on wherever the finger lifts, so a drag that left the view still
        // finishes. The pages are tested again because the cells may have been replaced during the
        // touch.
        if (auto pages = get(); pages && !pages->getPages().empty()) {
            pages->touchEnded(touch.getLocation());
        }
    };
    touches->onTouchCancelled = [get, moved](engine::Touch&, engine::EventTouch&) {
        *moved = 0;
        if (auto pages = get()) {
            pages->touchCancelled();
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, &owner);
}

void PageCounter::AddText(engine::Node* plate) {
    if (!plate) {
        return;
    }
    m_text = td::CreateLabel("0/0", td::WHITE, 18);
    m_text->setName("Text_page");
    td::AddRelaPos(plate, m_text, 1);
}

// The arrows are held as plain pointers and not kept alive, so they must exist for as long as Show
// is called.
void PageCounter::SetArrows(engine::Sprite* left, engine::Sprite* right, std::string active,
                            std::string inactive) {
    m_left = left;
    m_right = right;
    m_active = std::move(active);
    m_inactive = std::move(inactive);
}

void PageCounter::Show(int page, int pages) {
    if (m_text) {
        m_text->setString(std::to_string(page) + "/" + std::to_string(pages));
    }
    td::PageArrowParams arrows;
    arrows.leftArrow = m_left;
    arrows.rightArrow = m_right;
    arrows.curPage = page;
    arrows.totalPage = std::max(1, pages);
    arrows.activeSpr = m_active;
    arrows.inactiveSpr = m_inactive;
    arrows.playAni = true;
    td::UpdatePageArrow(arrows);
}

std::string PageCounter::GetText() const {
    return m_text ? m_text->getString() : std::string();
}
