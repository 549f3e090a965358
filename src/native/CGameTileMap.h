// The battle map: the tile-map node of a map file with its road types, numbered paths and
// transfer points, the A* path search units walk by, conversions between map, tile and screen
// points, and the camera (panning to a point, the player's dragging). The map file's form is
// described in res/Map/README.md.
//
// Map points are pixels in the map's own space (y up); tiles are whole columns from the left
// and rows from the bottom, so a tile's map point is its lower-left corner. Nodes added to the
// map (addChild without a z-order) take z-order = pixel height - y and keep it in step as they
// move, so lower units draw in front; the tile layers stay below them all.
#pragma once

#include "engine/base/Types.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "native/TileGrid.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
}

namespace native {

class CGameTileMap : public engine::TMXTiledMap {
public:
    static constexpr const char* kRoadLayer = "road";  ///< tile layer holding the road types
    static constexpr const char* kPathGroup = "path";  ///< object group of the numbered paths
    /// A touch must move this far (screen pixels) before it drags the view; shorter ones are
    /// taps, which the battle scene handles.
    static constexpr float kDragThreshold = 20.f;

    /// The map "file.tmx" (`file` without extension, through the search paths) for a map type
    /// (the game's map-type number); null, with one error line, when it cannot be loaded.
    static engine::Ptr<CGameTileMap> create(const std::string& file, int mapType);
    static engine::Ptr<CGameTileMap> createWithInfo(std::shared_ptr<const engine::TMXMapInfo> info,
                                                    const std::string& imageFolder, int mapType);

    /// Use create or createWithInfo: they also set up the camera.
    CGameTileMap(std::shared_ptr<const engine::TMXMapInfo> info, const std::string& imageFolder,
                 int mapType);
    ~CGameTileMap() override;

    int GetMapType() const { return m_mapType; }

    /// Adds a unit, building or effect to the map at z-order pixel height - y, which follows
    /// the node as it moves (refreshed before each visit).
    void addChild(const engine::Ptr<engine::Node>& child);
    /// With an explicit z-order the child keeps it (something drawn above or below the units).
    void addChild(const engine::Ptr<engine::Node>& child, int localZOrder);
    void addChild(const engine::Ptr<engine::Node>& child, int localZOrder, int tag);
    void addChild(const engine::Ptr<engine::Node>& child, int localZOrder,
                  const std::string& name);
    /// The z-order of a node standing at map height `y`.
    int DepthZOrder(float y) const;

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               bool parentDirty) override;
    /// The tile-map node: this node (children added to the map land in it; callers scale it).
    CGameTileMap* GetTileMap() { return this; }
    /// The layout scale, told once after creation; kept for callers, the map itself does not
    /// depend on it (its scale is set by the battle set-up).
    void SetOriScale(float scale) { m_oriScale = scale; }
    float GetOriScale() const { return m_oriScale; }

    engine::Size GetPiexlSize() const { return mapInfo().pixelSize(); }
    engine::Size GetTileSize() const { return getTileSize(); }
    /// Map size in tiles.
    engine::Size GetMapSize() const { return getMapSize(); }

    /// The tile under a map point.
    engine::Vec2 GetTilePosFromPixelPos(const engine::Vec2& point) const;
    /// The lower-left corner of a tile; fractions give points inside the tile.
    engine::Vec2 GetPixelPosFromTilePos(const engine::Vec2& tile) const;
    /// The map point under a screen (world) point, through the map's current view and scale.
    engine::Vec2 GetMapPosFromWorldPos(const engine::Vec2& screenPoint) const;

    /// On the map, and open ground or a road type that is passable now.
    bool IsWalkable(const engine::Vec2& tile) const;
    /// Whether every tile the segment between two map points touches is walkable.
    bool IsLineWalkable(const engine::Vec2& from, const engine::Vec2& to) const;
    /// Map points to walk from `from` to `to`: the centres of the tiles where the route turns,
    /// then `to` itself. Empty when `to` cannot be reached; just `to` when both share a tile.
    std::vector<engine::Vec2> FindPath(const engine::Vec2& from, const engine::Vec2& to);
    /// The walkable tile nearest to `tile` by straight distance; `tile` itself when it is
    /// walkable or when no tile of the map is.
    engine::Vec2 FindValidPos(const engine::Vec2& tile) const;

    /// Road types passable for the searches that follow; a set, so one removal undoes any
    /// number of adds.
    void AddPassableRoadType(int roadType) { m_grid.addPassable(roadType); }
    void RemovePassableRoadType(int roadType) { m_grid.removePassable(roadType); }

    /// The path's tile keys (PulibcFunc::GetIntForPoint) in walking order; empty for an id the
    /// map lacks.
    std::vector<int> GetMapPath(int pathId) const;
    /// The allowed path that passes nearest to `tile` (through it when one does; the lowest id
    /// among equals). `allowed`: path ids joined by "#", or "0" / empty for every path. 0 when
    /// no allowed path exists.
    int GetPathID(const engine::Vec2& tile, const std::string& allowed) const;
    /// One of the map's paths at random (0 when it has none).
    int GetRandomPathID() const;
    /// The 1-based index of the path's transfer point: a mover that reaches that index jumps
    /// there instead of walking. 0 (no index) when the path has none. A path has at most one,
    /// so `index` does not change the answer.
    int GetPathPointTransferID(int pathId, int index) const;

    /// Moves the view until `point` is as central as the map's edges allow, at `speed` screen
    /// pixels per second (-1 or any speed <= 0: at once), then calls `done` when given. The
    /// move goes on while the map node is paused.
    void HighlightPos(const engine::Vec2& point, float speed, std::function<void()> done = {});
    /// Seconds a HighlightPos from `from` to `to` takes at `speed`.
    float GetHighlightTime(const engine::Vec2& from, const engine::Vec2& to, float speed) const;
    /// Whether the player can drag the view and tap the map. A touchable map passes taps on to
    /// the battle scene below it; an untouchable one keeps every touch from it.
    void SetIsTouchable(bool touchable);
    bool IsTouchable() const { return m_touchable; }

    const TileGrid& grid() const { return m_grid; }

private:
    struct MapPath {
        std::vector<int> keys;
        std::vector<TileCoord> tiles;
        int transfer = 0;
    };

    TileCoord tileOf(const engine::Vec2& mapPoint) const;
    /// The map's position in its parent that shows `point` as centrally as the edges allow.
    engine::Vec2 viewPositionFor(const engine::Vec2& point) const;
    /// `position` kept so that the map covers the screen (centred on an axis it cannot fill).
    engine::Vec2 clampView(engine::Vec2 position) const;
    void stepPan(float dt);
    void installCamera();
    /// Brings the z-order of every depth-sorted child in step with its height.
    void updateDepths();

    int m_mapType;
    float m_oriScale = 1.f;
    TileGrid m_grid;
    std::map<int, MapPath> m_paths;
    bool m_touchable = true;
    bool m_dragging = false;
    /// Child that carries the pan timer and the drag listener, so both keep working while the
    /// map node itself is paused with the battle.
    engine::Ptr<engine::Node> m_camera;
    engine::Ptr<engine::EventListenerTouchOneByOne> m_dragListener;
    engine::Vec2 m_panTarget;
    float m_panSpeed = 0.f;
    std::function<void()> m_panDone;
    /// Children added without a z-order; entries of children that left are dropped lazily.
    std::vector<engine::WeakPtr<engine::Node>> m_depthSorted;
};

}  // namespace native
