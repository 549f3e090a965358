// The walkability grid of a battle map: one road type per tile, the set of road types that are
// open now, and the searches over it (A* paths, straight lines, nearest open tile). CGameTileMap
// owns one; the searches work in whole tiles, columns from the left and rows from the bottom.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace native {

struct TileCoord {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const TileCoord&) const = default;
};

class TileGrid {
public:
    /// Road type 0 is open ground, walkable whatever the passable set holds.
    static constexpr int kOpenGround = 0;

    TileGrid() = default;
    /// `roadTypes` row-major from the bottom row, `width` * `height` entries.
    TileGrid(int width, int height, std::vector<int> roadTypes);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool contains(TileCoord t) const {
        return t.x >= 0 && t.y >= 0 && t.x < m_width && t.y < m_height;
    }
    /// The tile's road type; -1 off the map.
    int roadType(TileCoord t) const;

    /// A set, not a count: adding twice and removing once closes the type again.
    void addPassable(int roadType);
    void removePassable(int roadType);
    bool isPassable(int roadType) const {
        return roadType == kOpenGround || m_passable.count(roadType) != 0;
    }

    /// On the map, and open ground or a road type of the passable set.
    bool isWalkable(TileCoord t) const { return contains(t) && isPassable(m_roadTypes[index(t)]); }

    /// A shortest route over the 8 neighbours (no diagonal step past a blocked corner): A* with
    /// jump points and the octile distance as the heuristic. The tiles after `from` up to and
    /// including `to`; empty when `to` cannot be reached or is not walkable. `from` itself may be
    /// blocked (a unit stands there).
    std::vector<TileCoord> findPath(TileCoord from, TileCoord to);
    /// Whether every tile the segment between two points touches is walkable (points in tile
    /// units: 1.5 is the middle of column 1). A segment through a tile corner touches the two
    /// tiles beside the corner too.
    bool isLineWalkable(double ax, double ay, double bx, double by) const;
    /// The walkable tile nearest to `t` by straight distance (`t` itself when walkable); none
    /// when no tile of the map is walkable.
    std::optional<TileCoord> nearestWalkable(TileCoord t) const;

private:
    std::size_t index(TileCoord t) const { return static_cast<std::size_t>(t.y) * m_width + t.x; }
    /// Refreshes the walkability bytes and regions after the passable set changed.
    void refreshOpen();
    /// Whether the step from padded index `node` in direction `dir` (see kOffsets) is open.
    bool canStep(int node, int dir) const;

    int m_width = 0;
    int m_height = 0;
    std::vector<int> m_roadTypes;
    std::set<int> m_passable;

    // Search scratch, kept between searches. The search runs on a copy of the grid with a
    // blocked border, so neighbours need no bounds tests; a node counts as touched only when
    // its stamp is the current search's, so nothing is cleared per search.
    struct SearchNode {
        uint32_t stamp = 0;
        int g = 0;  ///< cost in kStraight units
        int parent = -1;
        bool closed = false;
    };
    struct HeapEntry {
        int f;
        int g;
        int node;
    };
    std::vector<SearchNode> m_nodes;  ///< by padded index
    std::vector<uint8_t> m_open;      ///< walkability by padded index, border blocked
    /// Region of each padded index (tiles joined by a step of the search; 0 when blocked):
    /// tiles of different regions have no path, which is known without searching.
    std::vector<int> m_region;
    bool m_openDirty = true;
    std::vector<HeapEntry> m_heap;
    uint32_t m_search = 0;
};

}  // namespace native
