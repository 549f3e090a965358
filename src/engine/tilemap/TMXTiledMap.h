// The tile-map node of a battle: one TMXLayer child per tile layer of a TMX map (in file
// order), each drawing only the tiles inside the visible area, plus the map's object groups
// and properties for the map component. Layers can be hidden one by one.
#pragma once

#include "engine/core/Node.h"
#include "engine/tilemap/TMXMapInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;
struct Vertex;

/// One tile layer. Node space: the map's lower-left corner at the origin, y up.
class TMXLayer : public Node {
public:
    /// `textures` holds one texture per tileset of the map (null draws plain boxes).
    TMXLayer(std::shared_ptr<const TMXMapInfo> map, std::size_t layerIndex,
             std::vector<std::shared_ptr<Texture>> textures);
    ~TMXLayer() override;

    const std::string& getLayerName() const { return layer().name; }
    const TMXProperties& getProperties() const { return layer().properties; }
    /// The gid of the cell (row 0 is the top row, as in the editor); 0 for empty or off-map.
    uint32_t getTileGIDAt(int column, int rowFromTop) const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    const TMXLayerInfo& layer() const { return m_map->layers[m_layerIndex]; }

    std::shared_ptr<const TMXMapInfo> m_map;
    std::size_t m_layerIndex;
    std::vector<std::shared_ptr<Texture>> m_textures;
    std::vector<Vertex> m_vertices;  ///< scratch for draw
    std::vector<uint16_t> m_indices;
};

class TMXTiledMap : public Node {
public:
    /// The map in `file` (path with ".tmx", found through the search paths); null, with one
    /// error line, when it is missing or broken. Tileset images are found beside the map.
    static Ptr<TMXTiledMap> create(const std::string& file);
    /// A node for a parsed map; `imageFolder` is prefixed to the tileset image paths.
    static Ptr<TMXTiledMap> createWithInfo(std::shared_ptr<const TMXMapInfo> info,
                                           const std::string& imageFolder);

    TMXTiledMap(std::shared_ptr<const TMXMapInfo> info, const std::string& imageFolder);

    /// The layer of that name, or null.
    TMXLayer* getLayer(const std::string& name) const;
    /// The object group of that name, or null.
    const TMXObjectGroup* getObjectGroup(const std::string& name) const {
        return m_info->findObjectGroup(name);
    }
    const TMXProperties& getProperties() const { return m_info->properties; }
    /// Map size in tiles.
    Size getMapSize() const { return {float(m_info->width), float(m_info->height)}; }
    /// Tile size in pixels.
    Size getTileSize() const { return m_info->tileSize; }
    const TMXMapInfo& mapInfo() const { return *m_info; }

private:
    std::shared_ptr<const TMXMapInfo> m_info;
};

}  // namespace engine
