// Small maps drawn as text for the map tests: one character per tile, top row first.
// '.' open ground, '#' a wall (road type 1), 'b' a bridge (road type 5).
#pragma once

#include "native/CGameTileMap.h"

#include <string>
#include <vector>

namespace maptest {

/// A map of 32 x 32 px tiles from `rows`, with the given path polylines (tile centres, by id)
/// and transfer indexes (0: none).
struct PathDef {
    int id;
    std::vector<std::pair<int, int>> tiles;
    int transfer = 0;
};

engine::Ptr<native::CGameTileMap> makeMap(const std::vector<std::string>& rows,
                                          const std::vector<PathDef>& paths = {});

}  // namespace maptest
