// A paged grid of cells for the backpack and the codex: cells are laid out page by page in a
// grid of columns x rows, filled row by row, and counted over all pages. A tap on a cell is
// reported as "clicked" with the cell's index (from 0, over all pages); a page turn as
// "pageTurned" with the new page index (from 0), as the page view reports it.
//
// The view does not take touches on its own: FeedPagedView gives the owning dialog one
// swallowing listener that passes a touch on only when it begins inside the view, and its moves
// only after 20 px of horizontal travel, so a tap with a small wobble stays a tap.
#pragma once

#include "engine/ui/PageView.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class PagedGridView : public engine::ui::PageView {
public:
    /// Horizontal travel of a touch below which its moves are kept from the view.
    static constexpr float kMoveThreshold = 20;

    static engine::Ptr<PagedGridView> create(int columns, int rows);
    PagedGridView(int columns, int rows);

    int GetPageItemCount() const { return m_columns * m_rows; }
    /// The page count a list of `entries` needs: at least one.
    int PageCountFor(std::size_t entries) const;
    /// Replaces the cells; they fill pages of columns x rows (a last page partly).
    void SetCells(const std::vector<engine::Ptr<engine::ui::Widget>>& cells);
    void RemoveAllCells();
    /// Cell `index` (from 0, over all pages), or null.
    engine::ui::Widget* GetItem(std::size_t index) const;
    std::size_t GetItemCount() const { return m_cells.size(); }

protected:
    void onTap(const engine::Vec2& worldPoint) override;

private:
    int m_columns;
    int m_rows;
    std::vector<engine::Ptr<engine::ui::Widget>> m_cells;
};

/// Feeds the view's touches through one swallowing one-touch listener bound to `owner` (which
/// must be on the screen; the listener leaves with it): a touch begins in the view only when the
/// view has a page and the point lies in its box, and the view's answer claims it; moves reach
/// the view once the horizontal travel since the touch began is 20 px or more, and only inside
/// its box; the end reaches it while it has pages. The view is held weakly.
void FeedPagedView(engine::Node& owner, PagedGridView& view);

/// The page counter of a paged list: the "page/pages" text on a plate and the two arrows that
/// show whether more pages lie to either side (they take no taps; the right one is mirrored).
class PageCounter {
public:
    /// Puts the text ("Text_page") on `plate`; no text without a plate.
    void AddText(engine::Node* plate);
    /// The arrows, and the pictures they show while more pages lie on their side or not.
    void SetArrows(engine::Sprite* left, engine::Sprite* right, std::string active,
                   std::string inactive);
    /// Page `page` (from 1) of `pages`: the text says so; the arrows count at least one page.
    void Show(int page, int pages);
    std::string GetText() const;
    engine::Sprite* GetArrow(bool left) const { return left ? m_left : m_right; }

private:
    engine::Ptr<engine::Label> m_text;
    engine::Sprite* m_left = nullptr;
    engine::Sprite* m_right = nullptr;
    std::string m_active;
    std::string m_inactive;
};
