// A progress bar drawn as a row of cells, each lit or dark.
#pragma once

#include "engine/nodes/Scale9Sprite.h"

#include <vector>

class GridProgressBar : public engine::Scale9Sprite {
public:
    static constexpr float kCellWidth = 16;

    /// `count` cells, all lit.
    static engine::Ptr<GridProgressBar> create(int count);

    /// Clamps to 0..100 and lights floor(percent / 100 x count) cells from the left.
    void SetPercent(double percent);
    double GetPercent() const { return m_percent; }
    int GetLitCells() const;

private:
    int m_count = 0;
    std::vector<engine::Ptr<engine::Node>> m_fills;
    double m_percent = 100;
};
