/*
 * Builds a row of cells with a fill sprite on each, and lights them from the left by toggling the
 * fills' visibility. m_fills holds one fill per cell in left-to-right order, so SetPercent can use
 * the cell's position as its index.
 */
#include "app/widgets/GridProgressBar.h"

#include "app/utils/LayoutUtils.h"
#include "engine/nodes/Sprite.h"

#include <algorithm>
#include <cmath>

engine::Ptr<GridProgressBar> GridProgressBar::create(int count) {
    auto bar = engine::make<GridProgressBar>();
    bar->setSpriteFrame(engine::frameForName("UI/scale9/bantoumingdikuang3.png"));
    bar->m_count = std::max(count, 0);
    bar->setContentSize({kCellWidth * static_cast<float>(bar->m_count) + 6, 20});
    for (int i = 1; i <= bar->m_count; ++i) {
        auto cell = engine::Sprite::create("UI/common/grid1.png");
        cell->setPosition(kCellWidth * static_cast<float>(i) - 5, 10);
        bar->addChild(cell);
        auto fill = engine::Sprite::create("UI/common/grid2.png");
        td::AddRelaPos(cell.get(), fill);
        bar->m_fills.push_back(fill);
    }
    return bar;
}

void GridProgressBar::SetPercent(double percent) {
    m_percent = std::clamp(percent, 0.0, 100.0);
    const int lit = GetLitCells();
    for (int i = 0; i < m_count; ++i) {
        m_fills[static_cast<std::size_t>(i)]->setVisible(i < lit);
    }
}

int GridProgressBar::GetLitCells() const {
    // The 1e-9 offsets rounding: 29 percent of 100 cells computes as 28.999999999999996, which
    // would otherwise floor to 28.
    return static_cast<int>(std::floor(m_percent / 100 * m_count + 1e-9));
}
