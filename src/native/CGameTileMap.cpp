/*
 * Turns a loaded tile map into a battle field: the constructor reads road types into the grid and
 * object polylines into numbered paths, and installCamera then adds the node and listener that
 * move the view. Coordinate conversion runs through tileOf, which feeds path building, the grid
 * searches and their pixel results. Drags and timed pans both end in setPosition with a clamped
 * position, and a drag cancels a pan by its timer key. Before each draw, visit refreshes the
 * z-orders of the depth-sorted children. The camera setup has to follow construction, since
 * HighlightPos and SetIsTouchable use its node and listener without a null check.
 */
#include "native/CGameTileMap.h"

#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "native/PulibcFunc.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace native {

namespace {

// One key serves scheduling and unscheduling, so a drag, a new HighlightPos and the end of a pan
// all stop the same timer.
constexpr const char* kPanKey = "highlight";

// Accepts the text only if the whole of it is one int: "12" gives 12, while "", "12a", " 12",
// "+12" and values too large for int give nullopt. A minus sign passes, so callers check the range
// themselves.
std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

/// Road types per tile from the road layer: an empty cell is open ground, a tile without a
/// "road" property a plain wall (type 1).
std::vector<int> readRoadTypes(const engine::TMXMapInfo& info, const std::string& mapName) {
    // Starting with open ground means that both early returns below yield a fully walkable map of
    // the right size.
    std::vector<int> types(static_cast<std::size_t>(info.width) * info.height,
                           TileGrid::kOpenGround);
    const engine::TMXLayerInfo* layer = info.findLayer(CGameTileMap::kRoadLayer);
    if (!layer) {
        return types;
    }
    // The loop below indexes the layer by the map's own width and height, so a layer of another
    // size cannot be read with it.
    if (layer->width != info.width || layer->height != info.height) {
        engine::log::error("map {}: the road layer is not the map's size", mapName);
        return types;
    }
    for (int row = 0; row < info.height; ++row) {
        for (int col = 0; col < info.width; ++col) {
            const uint32_t gid = layer->gidAt(col, row);
            if (gid == 0) {
                continue;
            }
            int type = 1;
            if (const engine::TMXProperties* props = info.tileProperties(gid)) {
                if (auto it = props->find("road"); it != props->end()) {
                    if (auto value = parseInt(it->second); value && *value >= 0) {
                        type = *value;
                    } else {
                        engine::log::warn("map {}: road type '{}' of tile {} is not a number",
                                          mapName, it->second, gid);
                    }
                }
            }
            // Layer rows count from the top but grid rows from the bottom, so the row is flipped.
            // On a map 20 wide and 10 high, column 3 of the top row goes to (10 - 1 - 0) * 20 + 3
            // = 183.
            types[static_cast<std::size_t>(info.height - 1 - row) * info.width + col] = type;
        }
    }
    return types;
}

}  // namespace

engine::Ptr<CGameTileMap> CGameTileMap::create(const std::string& file, int mapType) {
    const std::string path = file + ".tmx";
    auto info = engine::TMXMapInfo::load(path);
    if (!info) {
        return nullptr;
    }
    // Keeps the folder with its slash, "Map/a.tmx" giving "Map/". Without a slash rfind returns
    // npos, npos + 1 wraps to 0 and the folder is empty.
    return createWithInfo(std::make_shared<const engine::TMXMapInfo>(std::move(*info)),
                          path.substr(0, path.rfind('/') + 1), mapType);
}

engine::Ptr<CGameTileMap> CGameTileMap::createWithInfo(
    std::shared_ptr<const engine::TMXMapInfo> info, const std::string& imageFolder, int mapType) {
    if (!info) {
        return nullptr;
    }
    auto map = engine::make<CGameTileMap>(std::move(info), imageFolder, mapType);
    map->installCamera();
    return map;
}

CGameTileMap::CGameTileMap(std::shared_ptr<const engine::TMXMapInfo> info,
                           const std::string& imageFolder, int mapType)
    : TMXTiledMap(info, imageFolder), m_mapType(mapType) {
    const engine::TMXMapInfo& map = *info;
    const std::string mapName = "in '" + imageFolder + "'";  // the loader named the file already
    m_grid = TileGrid(map.width, map.height, readRoadTypes(map, mapName));
    // The road layer is data for the grid, so it is hidden once its types have been read.
    if (engine::TMXLayer* road = getLayer(kRoadLayer)) {
        road->setVisible(false);
    }
    // The tile layers keep their file order below every unit (whose z-orders run from 0 at the
    // map's top edge), above only the camera.
    const std::vector<engine::Ptr<engine::Node>> layers = getChildren();
    // Iterates over a copy of the child list, so reorderChild can rearrange the real one
    // meanwhile. Layers with z-orders 0 and 1 move to the int minimum plus 1 and plus 2, which
    // leaves the minimum itself to the camera.
    for (const engine::Ptr<engine::Node>& layer : layers) {
        reorderChild(layer.get(), std::numeric_limits<int>::min() + 1 + layer->getLocalZOrder());
    }
    if (const engine::TMXObjectGroup* group = map.findObjectGroup(kPathGroup)) {
        for (const engine::TMXObject& object : group->objects) {
            auto id = parseInt(object.name);
            if (!id || object.points.empty()) {
                engine::log::warn(
                    "map {}: path object '{}' needs a number as its name and "
                    "polyline points; skipped",
                    mapName, object.name);
                continue;
            }
            MapPath path;
            for (const engine::Vec2& point : object.points) {
                TileCoord tile = tileOf(point);
                // Consecutive points in the same tile collapse into one entry, while a tile the
                // path returns to later is kept again. The keys are pushed together with the
                // tiles, so both lists share their indices.
                if (path.tiles.empty() || !(path.tiles.back() == tile)) {
                    path.tiles.push_back(tile);
                    path.keys.push_back(
                        PulibcFunc::GetInstance()->GetIntForPoint({float(tile.x), float(tile.y)}));
                }
            }
            if (auto it = object.properties.find("transfer"); it != object.properties.end()) {
                auto index = parseInt(it->second);
                // The index counts collapsed tiles, not polyline points: points in tiles (2,3),
                // (2,3), (4,3) leave two entries, so "3" is rejected with a warning and transfer
                // stays 0.
                if (index && *index >= 1 && *index <= int(path.tiles.size())) {
                    path.transfer = *index;
                } else {
                    engine::log::warn("map {}: transfer '{}' of path {} is not a point of it",
                                      mapName, it->second, *id);
                }
            }
            // When two objects carry the same number, the later one replaces the earlier.
            m_paths[*id] = std::move(path);
        }
    }
}

CGameTileMap::~CGameTileMap() = default;

// The fraction is cut off: at pixel height 1000, y = 200 gives 800 and y = 700.5 gives 299.
int CGameTileMap::DepthZOrder(float y) const {
    return static_cast<int>(GetPiexlSize().height - y);
}

void CGameTileMap::addChild(const engine::Ptr<engine::Node>& child) {
    if (!child) {
        return;
    }
    // Entries of removed children linger until the next updateDepths, so a node added again before
    // then would otherwise be listed twice.
    std::erase_if(m_depthSorted, [&](const engine::WeakPtr<engine::Node>& entry) {
        return entry.lock() == child;
    });
    m_depthSorted.push_back(child);
    Node::addChild(child, DepthZOrder(child->getPositionY()));
}

// The one-argument addChild of this class hides Node's overloads, so the forms with a z-order are
// declared again and forwarded. They do not enter the child in m_depthSorted.
void CGameTileMap::addChild(const engine::Ptr<engine::Node>& child, int localZOrder) {
    Node::addChild(child, localZOrder);
}

void CGameTileMap::addChild(const engine::Ptr<engine::Node>& child, int localZOrder, int tag) {
    Node::addChild(child, localZOrder, tag);
}

void CGameTileMap::addChild(const engine::Ptr<engine::Node>& child, int localZOrder,
                            const std::string& name) {
    Node::addChild(child, localZOrder, name);
}

// Prunes and updates in one pass: the predicate returns true for entries to drop and, for the
// rest, reorders the node when its z-order has changed.
void CGameTileMap::updateDepths() {
    std::erase_if(m_depthSorted, [this](const engine::WeakPtr<engine::Node>& entry) {
        engine::Ptr<engine::Node> node = entry.lock();
        if (!node || node->getParent() != this) {
            return true;  // gone, or taken off the map
        }
        const int z = DepthZOrder(node->getPositionY());
        if (node->getLocalZOrder() != z) {
            reorderChild(node.get(), z);
        }
        return false;
    });
}

void CGameTileMap::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                         bool parentDirty) {
    // Has to come before the base visit, so that nodes moved since the last frame are drawn in
    // their new order.
    updateDepths();
    TMXTiledMap::visit(renderer, parentTransform, parentDirty);
}

void CGameTileMap::installCamera() {
    m_camera = engine::Node::create();
    // Lowest of the map's children: everything drawn on the map sees touches first.
    addChild(m_camera, std::numeric_limits<int>::min());
    m_dragListener = engine::EventListenerTouchOneByOne::create();
    m_dragListener->setSwallowTouches(false);  // taps go on to the battle scene
    m_dragListener->onTouchBegan = [this](engine::Touch&, engine::EventTouch&) {
        m_dragging = false;
        return true;  // claimed to follow drags; swallowed only while untouchable
    };
    m_dragListener->onTouchMoved = [this](engine::Touch& touch, engine::EventTouch&) {
        if (!m_touchable) {
            return;
        }
        // The threshold is tested per axis against the touch's start: an offset of (20, 20) is
        // still a tap, (21, 0) starts a drag. From then on the view follows the delta of each move
        // event, so the distance covered before is not caught up.
        if (!m_dragging) {
            engine::Vec2 moved = touch.getLocation() - touch.getStartLocation();
            if (std::abs(moved.x) <= kDragThreshold && std::abs(moved.y) <= kDragThreshold) {
                return;
            }
            m_dragging = true;
            // A pan stopped here does not call its done callback.
            m_camera->unschedule(kPanKey);  // the player takes the view over
        }
        setPosition(clampView(getPosition() + touch.getDelta()));
    };
    m_dragListener->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) {
        m_dragging = false;
    };
    m_dragListener->onTouchCancelled = m_dragListener->onTouchEnded;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_dragListener, m_camera.get());
}

// Uses floor because a plain cast rounds towards zero: with 32-pixel tiles, x = -5 gives column
// -1, off the map, where a cast would give column 0.
TileCoord CGameTileMap::tileOf(const engine::Vec2& mapPoint) const {
    const engine::Size tile = getTileSize();
    return {int(std::floor(mapPoint.x / tile.width)), int(std::floor(mapPoint.y / tile.height))};
}

engine::Vec2 CGameTileMap::GetTilePosFromPixelPos(const engine::Vec2& point) const {
    TileCoord t = tileOf(point);
    return {float(t.x), float(t.y)};
}

engine::Vec2 CGameTileMap::GetPixelPosFromTilePos(const engine::Vec2& tile) const {
    const engine::Size size = getTileSize();
    return {tile.x * size.width, tile.y * size.height};
}

engine::Vec2 CGameTileMap::GetMapPosFromWorldPos(const engine::Vec2& screenPoint) const {
    return convertToNodeSpace(screenPoint);
}

bool CGameTileMap::IsWalkable(const engine::Vec2& tile) const {
    return m_grid.isWalkable({int(std::floor(tile.x)), int(std::floor(tile.y))});
}

// The grid works in tile units, so the points are divided by the tile size and keep their
// fractions.
bool CGameTileMap::IsLineWalkable(const engine::Vec2& from, const engine::Vec2& to) const {
    const engine::Size tile = getTileSize();
    return m_grid.isLineWalkable(from.x / tile.width, from.y / tile.height, to.x / tile.width,
                                 to.y / tile.height);
}

std::vector<engine::Vec2> CGameTileMap::FindPath(const engine::Vec2& from, const engine::Vec2& to) {
    const TileCoord start = tileOf(from);
    std::vector<TileCoord> tiles = m_grid.findPath(start, tileOf(to));
    std::vector<engine::Vec2> points;
    if (tiles.empty()) {
        return points;
    }
    const engine::Size size = getTileSize();
    // Keep the tiles where the step changes direction; the last point is the target itself.
    TileCoord previous = start;
    // Compares the step into a tile with the step out of it. For 32-pixel tiles, start (0,0) and
    // tiles (1,0), (2,0), (2,1), the direction changes at (2,0), which adds its centre (80, 16).
    // The last tile is left out because the exact target stands in for it.
    for (std::size_t i = 0; i + 1 < tiles.size(); ++i) {
        const TileCoord& here = tiles[i];
        const TileCoord& next = tiles[i + 1];
        if (here.x - previous.x != next.x - here.x || here.y - previous.y != next.y - here.y) {
            points.push_back({(here.x + 0.5f) * size.width, (here.y + 0.5f) * size.height});
        }
        previous = here;
    }
    points.push_back(to);
    return points;
}

engine::Vec2 CGameTileMap::FindValidPos(const engine::Vec2& tile) const {
    TileCoord t{int(std::floor(tile.x)), int(std::floor(tile.y))};
    if (auto found = m_grid.nearestWalkable(t)) {
        return {float(found->x), float(found->y)};
    }
    return tile;
}

std::vector<int> CGameTileMap::GetMapPath(int pathId) const {
    auto it = m_paths.find(pathId);
    return it == m_paths.end() ? std::vector<int>{} : it->second.keys;
}

int CGameTileMap::GetPathID(const engine::Vec2& tile, const std::string& allowed) const {
    std::vector<int> ids;
    if (allowed.empty() || allowed == "0") {
        for (const auto& [id, path] : m_paths) {
            ids.push_back(id);
        }
    } else {
        // Cuts "3#7" into "3" and "7". Empty pieces, non-numbers and ids not on this map are
        // skipped, so a list with no usable id ends in the result 0.
        std::string_view rest = allowed;
        while (!rest.empty()) {
            std::size_t cut = rest.find('#');
            if (auto id = parseInt(rest.substr(0, cut)); id && m_paths.count(*id)) {
                ids.push_back(*id);
            }
            rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        }
        // Ascending order, which the map's keys already have in the other branch, makes the strict
        // comparison below favour the lowest id on a tie.
        std::sort(ids.begin(), ids.end());
    }
    const TileCoord t{int(std::floor(tile.x)), int(std::floor(tile.y))};
    int best = 0;
    long long bestDist = std::numeric_limits<long long>::max();
    for (int id : ids) {
        for (const TileCoord& p : m_paths.at(id).tiles) {
            // Squared distances are enough for comparing, and long long leaves room for the
            // products.
            long long dx = p.x - t.x, dy = p.y - t.y;
            if (dx * dx + dy * dy < bestDist) {
                bestDist = dx * dx + dy * dy;
                best = id;
            }
        }
    }
    return best;
}

int CGameTileMap::GetRandomPathID() const {
    // Without this check the upper bound would be -1 and the end iterator would be dereferenced.
    if (m_paths.empty()) {
        return 0;
    }
    auto it = m_paths.begin();
    std::advance(it, engine::Random::shared().nextInt(0, int(m_paths.size()) - 1));
    return it->first;
}

int CGameTileMap::GetPathPointTransferID(int pathId, int /*index*/) const {
    auto it = m_paths.find(pathId);
    return it == m_paths.end() ? 0 : it->second.transfer;
}

engine::Vec2 CGameTileMap::clampView(engine::Vec2 position) const {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const engine::Size pixels = GetPiexlSize();
    auto clampAxis = [](float pos, float screenLength, float mapLength) {
        // Handled apart because std::clamp needs its lower bound not above the upper one. With a
        // 1136-pixel screen, a map 1000 long is centred at 68, while one 2000 long may sit from
        // -864 to 0, so 100 becomes 0.
        if (mapLength <= screenLength) {
            return (screenLength - mapLength) / 2;
        }
        return std::clamp(pos, screenLength - mapLength, 0.f);
    };
    return {clampAxis(position.x, screen.width, pixels.width * std::abs(getScaleX())),
            clampAxis(position.y, screen.height, pixels.height * std::abs(getScaleY()))};
}

engine::Vec2 CGameTileMap::viewPositionFor(const engine::Vec2& point) const {
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    return clampView({screen.width / 2 - point.x * std::abs(getScaleX()),
                      screen.height / 2 - point.y * std::abs(getScaleY())});
}

// A new call replaces a running pan, whose callback is then dropped uncalled. The target is worked
// out once, so later changes of scale do not move it. With nothing to pan, done runs before this
// method returns.
void CGameTileMap::HighlightPos(const engine::Vec2& point, float speed,
                                std::function<void()> done) {
    m_camera->unschedule(kPanKey);
    m_panTarget = viewPositionFor(point);
    if (speed <= 0.f || getPosition() == m_panTarget) {
        setPosition(m_panTarget);
        if (done) {
            done();
        }
        return;
    }
    m_panSpeed = speed;
    m_panDone = std::move(done);
    m_camera->schedule([this](float dt) { stepPan(dt); }, 0.f, kPanKey);
}

void CGameTileMap::stepPan(float dt) {
    const engine::Vec2 left = m_panTarget - getPosition();
    const float distance = left.length();
    const float step = m_panSpeed * dt;
    // The strict comparison also keeps the division from meeting a zero distance. With 100 pixels
    // left, speed 600 and dt 0.1, the step of 60 covers 60 percent; the next such step exceeds the
    // remaining 40, so the view lands exactly on the target.
    if (step < distance) {
        setPosition(getPosition() + left * (step / distance));
        return;
    }
    setPosition(m_panTarget);
    m_camera->unschedule(kPanKey);
    // The callback is taken out and the member cleared before the call, after the timer has
    // stopped, so done may itself start another HighlightPos without its new callback being wiped.
    if (auto done = std::move(m_panDone)) {
        m_panDone = nullptr;
        done();
    }
}

float CGameTileMap::GetHighlightTime(const engine::Vec2& from, const engine::Vec2& to,
                                     float speed) const {
    if (speed <= 0.f) {
        return 0.f;
    }
    // Measures between clamped view positions, so two points near the same map corner can take 0
    // seconds. View positions 300 pixels apart at speed 600 take 0.5.
    return (viewPositionFor(to) - viewPositionFor(from)).length() / speed;
}

void CGameTileMap::SetIsTouchable(bool touchable) {
    // This governs the player's touches alone: a pan started by HighlightPos keeps running on an
    // untouchable map.
    m_touchable = touchable;
    // An untouchable map keeps its touches from the battle scene below, so taps do nothing.
    m_dragListener->setSwallowTouches(!touchable);
    if (!touchable) {
        m_dragging = false;
    }
}

}  // namespace native
