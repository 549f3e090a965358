/*
 * Turns a parsed tile map into nodes and draws its layers as batches of textured quads.
 * TMXTiledMap shares one read-only map description with its TMXLayer children and hands each of
 * them the same list of tileset textures. On each draw, a layer works out which cells the screen
 * covers, looks up a tileset per cell and collects vertices and indices until the texture changes
 * or the batch is full. Texture slots follow the order of the map's tilesets, and drawing relies
 * on that match.
 */
#include "engine/tilemap/TMXTiledMap.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Quads per draw call, so indices stay within 16 bits.
constexpr std::size_t kQuadsPerBatch = 16000;

}  // namespace

TMXLayer::TMXLayer(std::shared_ptr<const TMXMapInfo> map, std::size_t layerIndex,
                   std::vector<std::shared_ptr<Texture>> textures)
    : m_map(std::move(map)), m_layerIndex(layerIndex), m_textures(std::move(textures)) {
    setName(layer().name);
    setContentSize(m_map->pixelSize());
    setVisible(layer().visible);
    // Turns the file's 0 to 1 opacity into a byte, rounding rather than truncating: 0.5 * 255 =
    // 127.5 becomes 128.
    setOpacity(static_cast<uint8_t>(std::lround(layer().opacity * 255.f)));
}

TMXLayer::~TMXLayer() = default;

uint32_t TMXLayer::getTileGIDAt(int column, int rowFromTop) const {
    const TMXLayerInfo& l = layer();
    if (column < 0 || rowFromTop < 0 || column >= l.width || rowFromTop >= l.height) {
        return 0;
    }
    return l.gidAt(column, rowFromTop);
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    const TMXLayerInfo& l = layer();
    const Size tile = m_map->tileSize;
    // The design area seen from this layer: only the cells it touches are drawn.
    const Size design = renderer.getDesignSize();
    Rect visible = worldTransform.inverted().applyRect(Rect(0, 0, design.width, design.height));
    if (visible.getMaxX() < 0 || visible.getMaxY() < 0 ||
        visible.getMinX() > l.width * tile.width || visible.getMinY() > l.height * tile.height) {
        return;
    }
    // Maps a coordinate to a cell index kept inside the map. The inner clamp runs before the cast
    // because converting a float that int can't hold is undefined. With size 32 and count 10, 100
    // gives 3.125 and so cell 3, while 400 gives 12.5, is cut to 11 and ends at cell 9.
    auto cell = [](float v, float size, int count) {
        return std::clamp(static_cast<int>(std::floor(std::clamp(v / size, -1.f, count + 1.f))), 0,
                          count - 1);
    };
    const int firstCol = cell(visible.getMinX(), tile.width, l.width);
    const int lastCol = cell(visible.getMaxX(), tile.width, l.width);
    const int bottomRow = cell(visible.getMinY(), tile.height, l.height);
    const int topRow = cell(visible.getMaxY(), tile.height, l.height);

    const uint8_t alpha = getDisplayedOpacity();
    const Color3B& tint = getDisplayedColor();
    const Color4B color(tint.r, tint.g, tint.b, alpha);
    const Texture* batchTexture = nullptr;
    // Clearing leaves the vectors' capacity alone, so later draws reuse the memory.
    m_vertices.clear();
    m_indices.clear();
    auto flush = [&] {
        if (!m_indices.empty()) {
            renderer.drawTriangles(batchTexture, m_vertices.data(), m_vertices.size(),
                                   m_indices.data(), m_indices.size(), BlendMode::Alpha);
        }
        m_vertices.clear();
        m_indices.clear();
    };
    const TMXTileset* lastTileset = nullptr;
    const Texture* lastTexture = nullptr;
    // Tiles taller than the map's cells reach up into view from the row below: draw it too.
    for (int rowUp = std::max(0, bottomRow - 1); rowUp <= topRow; ++rowUp) {
        // Screen rows count up from the bottom, stored rows down from the top: in a map 10 high,
        // rowUp 0 is stored row 9.
        const int rowFromTop = l.height - 1 - rowUp;
        for (int col = firstCol; col <= lastCol; ++col) {
            const uint32_t gid = l.gidAt(col, rowFromTop);
            if (gid == 0) {
                continue;
            }
            const TMXTileset* ts = m_map->tilesetForGid(gid);
            if (!ts) {
                continue;
            }
            if (ts != lastTileset) {
                lastTileset = ts;
                // The tileset's offset in the map's array is also its texture slot, so
                // tilesetForGid has to return a pointer into that array.
                lastTexture =
                    m_textures[static_cast<std::size_t>(ts - m_map->tilesets.data())].get();
            }
            // For the first textured tile this flush finds no indices and draws nothing; it just
            // sets the batch texture.
            if (lastTexture != batchTexture || m_indices.size() / 6 >= kQuadsPerBatch) {
                flush();
                batchTexture = lastTexture;
            }
            const float x = col * tile.width;
            const float y = rowUp * tile.height;
            const float w = ts->tileSize.width;
            const float h = ts->tileSize.height;
            Vec2 uv0(0, 1), uv1(1, 0);  // bottom-left, top-right
            if (lastTexture) {
                Rect r = ts->tileRect(gid);
                float tw = float(lastTexture->width());
                float th = float(lastTexture->height());
                // The v axis runs down the image, so the quad's bottom edge takes the rectangle's
                // larger y. A 32x32 tile at (32, 0) in a 128x64 texture gives uv0 (0.25, 0.5) and
                // uv1 (0.5, 0).
                uv0 = {r.getMinX() / tw, r.getMaxY() / th};
                uv1 = {r.getMaxX() / tw, r.getMinY() / th};
            }
            // Fits 16 bits: a batch holds at most 16000 quads of 4 vertices, so the highest index
            // is 63999.
            auto base = static_cast<uint16_t>(m_vertices.size());
            m_vertices.push_back({worldTransform.apply({x, y}), {uv0.x, uv0.y}, color});
            m_vertices.push_back({worldTransform.apply({x + w, y}), {uv1.x, uv0.y}, color});
            m_vertices.push_back({worldTransform.apply({x + w, y + h}), {uv1.x, uv1.y}, color});
            m_vertices.push_back({worldTransform.apply({x, y + h}), {uv0.x, uv1.y}, color});
            // Two triangles that share the diagonal from bottom-left to top-right.
            for (uint16_t k : {0, 1, 2, 0, 2, 3}) {
                m_indices.push_back(static_cast<uint16_t>(base + k));
            }
        }
    }
    flush();
}

Ptr<TMXTiledMap> TMXTiledMap::create(const std::string& file) {
    auto info = TMXMapInfo::load(file);
    if (!info) {
        return nullptr;
    }
    // The folder keeps its trailing slash: "maps/a.tmx" gives "maps/". Without a slash, rfind
    // returns npos, npos + 1 wraps to 0 and the prefix is empty.
    return createWithInfo(std::make_shared<const TMXMapInfo>(std::move(*info)),
                          file.substr(0, file.rfind('/') + 1));
}

Ptr<TMXTiledMap> TMXTiledMap::createWithInfo(std::shared_ptr<const TMXMapInfo> info,
                                             const std::string& imageFolder) {
    if (!info) {
        return nullptr;
    }
    return make<TMXTiledMap>(std::move(info), imageFolder);
}

TMXTiledMap::TMXTiledMap(std::shared_ptr<const TMXMapInfo> info, const std::string& imageFolder)
    : m_info(std::move(info)) {
    setContentSize(m_info->pixelSize());
    std::vector<std::shared_ptr<Texture>> textures;
    for (const TMXTileset& ts : m_info->tilesets) {
        // A tileset without an image still takes a slot, as null, so that later tilesets keep
        // their index.
        textures.push_back(ts.imageSource.empty() ? nullptr
                                                  : TextureCache::getInstance().addImage(
                                                        imageFolder + ts.imageSource));
    }
    for (std::size_t i = 0; i < m_info->layers.size(); ++i) {
        // The layer index doubles as z-order, which stacks later layers above earlier ones.
        addChild(make<TMXLayer>(m_info, i, textures), static_cast<int>(i));
    }
}

// Children that aren't layers are skipped by the cast; if names repeat, the first match in child
// order is returned.
TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (const Ptr<Node>& child : getChildren()) {
        auto* layer = dynamic_cast<TMXLayer*>(child.get());
        if (layer && layer->getLayerName() == name) {
            return layer;
        }
    }
    return nullptr;
}

}  // namespace engine
