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

/// An object of a map's object group: its name, lower-left corner and size in map pixels (y
/// up), and its custom properties.
struct MapObject {
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;
    std::vector<std::pair<std::string, std::string>> properties;
};

/// An object group other than the paths ("build", "caidan").
struct MapGroup {
    std::string name;
    std::vector<MapObject> objects;
};

/// The map file's text (TMX) of `rows` with square tiles of `tile` pixels, the paths and
/// further object groups.
std::string MapText(const std::vector<std::string>& rows, const std::vector<MapPath>& paths = {},
                    int tile = 32, const std::vector<MapGroup>& groups = {});

}  // namespace testsupport
