// The parsed content of a map editor's TMX file (orthogonal maps): tilesets, tile layers and
// object groups, with objects already converted to the game's y-up map space. TMXTiledMap
// builds its nodes from it; the map component reads its objects and properties.
#pragma once

#include "engine/base/Types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Custom properties as the editor stores them: name to text (callers convert numbers).
using TMXProperties = std::map<std::string, std::string, std::less<>>;

/// Reads a file a map refers to (an external tileset) by its name: the map's folder joined with
/// the reference. Nothing when the file cannot be read.
using TMXFileReader = std::function<std::optional<std::string>(const std::string& name)>;

struct TMXTileset {
    std::string name;
    uint32_t firstGid = 1;
    /// The external tileset file as the map names it (relative to the map file); empty for a
    /// tileset embedded in the map.
    std::string source;
    Size tileSize;            ///< pixels
    int spacing = 0;          ///< pixels between tiles in the image
    int margin = 0;           ///< pixels around the tiles in the image
    int columns = 0;          ///< tiles per image row (from the image width when not given)
    /// Relative to the map file: as written for an embedded tileset; for an external one the
    /// tileset file's folder joined with the image it names.
    std::string imageSource;
    Size imageSize;           ///< pixels
    std::map<uint32_t, TMXProperties> tileProperties;  ///< by local tile id (gid - firstGid)

    /// The tile's rectangle in the image, in pixels from the image's top-left corner.
    Rect tileRect(uint32_t gid) const;
};

struct TMXLayerInfo {
    std::string name;
    int width = 0;   ///< tiles
    int height = 0;  ///< tiles
    bool visible = true;
    float opacity = 1.f;
    TMXProperties properties;
    /// Row-major from the top row of the map, as in the file; 0 is an empty cell. The editor's
    /// flip flags are cleared.
    std::vector<uint32_t> gids;

    uint32_t gidAt(int column, int rowFromTop) const {
        return gids[static_cast<std::size_t>(rowFromTop) * width + column];
    }
};

struct TMXObject {
    int id = 0;
    std::string name;
    std::string type;
    Vec2 position;         ///< lower-left corner in map space (y up; a point object: the point)
    Size size;             ///< pixels; zero for points, polylines and polygons
    float rotation = 0.f;  ///< degrees clockwise, as the editor gives it
    TMXProperties properties;
    /// Polyline or polygon points in map space (y up), absolute; empty for other shapes.
    std::vector<Vec2> points;
    bool closed = false;  ///< the points form a polygon
};

struct TMXObjectGroup {
    std::string name;
    TMXProperties properties;
    std::vector<TMXObject> objects;

    /// The first object of that name, or null.
    const TMXObject* findObject(std::string_view objectName) const;
};

struct TMXMapInfo {
    int width = 0;  ///< tiles
    int height = 0;
    Size tileSize;  ///< pixels
    TMXProperties properties;
    std::vector<TMXTileset> tilesets;  ///< by ascending firstGid
    std::vector<TMXLayerInfo> layers;  ///< in file (drawing) order
    std::vector<TMXObjectGroup> objectGroups;

    /// Map size in pixels.
    Size pixelSize() const { return {width * tileSize.width, height * tileSize.height}; }
    /// The tileset a gid belongs to, or null for 0 and gids past every tileset.
    const TMXTileset* tilesetForGid(uint32_t gid) const;
    const TMXLayerInfo* findLayer(std::string_view name) const;
    const TMXObjectGroup* findObjectGroup(std::string_view name) const;
    /// Properties of the tile of this gid, or null when it has none.
    const TMXProperties* tileProperties(uint32_t gid) const;

    /// Parses TMX text. `sourceName` is the map's file name: external tilesets are read through
    /// `readFile` by the map's folder joined with their `source` (a map that has one cannot be
    /// read without `readFile`). A broken map, a missing or broken tileset, and a tileset or
    /// tileset image named by an absolute path or one that climbs above the map's folder tree
    /// give nothing and one error line naming `sourceName`.
    static std::optional<TMXMapInfo> parse(std::string_view xml, std::string_view sourceName,
                                           const TMXFileReader& readFile = {});
    /// The map file `file` (with its extension) and its external tilesets, found through the
    /// search paths; nothing, with one error line, when the map or a tileset is missing or
    /// broken.
    static std::optional<TMXMapInfo> load(const std::string& file);
};

}  // namespace engine
