// Tile keys and direction codes the battle shares: a tile packed into one integer (the key of
// map paths and of the tile occupancy) and back, and the direction code movers compare before
// and after a step to tell whether they passed their target.
#pragma once

#include "engine/base/Types.h"

namespace native {

class PulibcFunc {
public:
    static PulibcFunc* GetInstance();

    /// Tiles from -16384 to 16383 on each axis pack into distinct keys (whole parts taken).
    int GetIntForPoint(const engine::Vec2& tile) const;
    engine::Vec2 GetPointForInt(int key) const;
    /// The signs of `to - from` on both axes as one code (4: `from` is `to`). Moving straight
    /// towards `to`, the code stays until the mover reaches or passes it.
    int GetDirection(const engine::Vec2& from, const engine::Vec2& to) const;
};

}  // namespace native
