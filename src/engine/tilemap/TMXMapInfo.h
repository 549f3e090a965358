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

struct TMXTileset {
    std::string name;
    uint32_t firstGid = 1;
    Size tileSize;            ///< pixels
    int spacing = 0;          ///< pixels between tiles in the image
    int margin = 0;           ///< pixels around the tiles in the image
    int columns = 0;          ///< tiles per image row (from the image width when not given)
    std::string imageSource;  ///< as written in the file, relative to the map file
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

    /// Parses TMX text. A broken map gives nothing and one error line naming `sourceName`.
    static std::optional<TMXMapInfo> parse(std::string_view xml, std::string_view sourceName);
};

}  // namespace engine
