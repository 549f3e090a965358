// The description table of a chapter's maps and the map files made from it: the shared tileset
// file (.tsx and its image) and one TMX map per description, in the form res/Map/README.md
// gives.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mapgen {

using Properties = std::vector<std::pair<std::string, std::string>>;

/// Positions and sizes in tiles: columns from the left, rows from the bottom (the game's map
/// space), fractions allowed.
struct MapObject {
    std::string name;
    float x = 0, y = 0;
    float w = 0, h = 0;  ///< both 0: a point object
    Properties properties;
    bool isPoint() const { return w == 0 && h == 0; }
};

struct MapPathDef {
    int id = 0;
    std::vector<std::pair<int, int>> tiles;  ///< the points stand on these tiles' centres
    int transfer = 0;                        ///< 1-based point index; 0 none
};

struct MapDef {
    std::string name;
    std::vector<std::string> rows;  ///< the terrain, one character per tile, top row first
    std::vector<MapObject> builds;  ///< the "build" group
    std::vector<MapPathDef> paths;
    std::vector<MapObject> props;   ///< the "caidan" group: name = effect id, points
    int width() const { return rows.empty() ? 0 : int(rows.front().size()); }
    int height() const { return int(rows.size()); }
};

struct Chapter {
    std::string tileset;  ///< file stem of the shared tileset
    std::vector<MapDef> maps;
};

/// Reads the table; nothing, with the reason in `error`, when a line is malformed or a map
/// does not fit together (ragged rows, unknown terrain, objects or points off the map).
std::optional<Chapter> readChapter(const std::string& file, std::string& error);

/// Writes `<tileset>.tsx` and `<tileset>.png` into `folder`.
bool writeTileset(const std::string& folder, const std::string& tileset, std::string& error);
/// Writes `<map name>.tmx` into `folder`, naming the tileset file beside it.
bool writeMap(const std::string& folder, const std::string& tileset, const MapDef& map,
              std::string& error);

}  // namespace mapgen
