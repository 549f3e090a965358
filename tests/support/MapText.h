// Small battle maps drawn as text for the tests: one character per tile, top row first.
// '.' open ground, '#' a wall (road type 1), 'b' a bridge (road type 5).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

/// A path polyline through tile centres, with the index of its transfer point (0: none).
struct MapPath {
    int id;
    std::vector<std::pair<int, int>> tiles;
    int transfer = 0;
};

/// The map file's text (TMX) of `rows` with square tiles of `tile` pixels and the paths.
std::string MapText(const std::vector<std::string>& rows, const std::vector<MapPath>& paths = {},
                    int tile = 32);

}  // namespace testsupport
