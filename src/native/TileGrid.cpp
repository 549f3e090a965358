#include "native/TileGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace native {

namespace {

// Step costs in whole units (a straight step 10000, a diagonal one sqrt 2 of that), so equal
// f values are exactly equal and ties can go to the deeper node.
constexpr int kStraight = 10000, kDiagonal = 14142;

/// The octile distance: the exact cost between two tiles with nothing in the way.
int octile(int ax, int ay, int bx, int by) {
    int dx = std::abs(ax - bx), dy = std::abs(ay - by);
    return kStraight * (dx + dy) + (kDiagonal - 2 * kStraight) * std::min(dx, dy);
}

// Steps of the search: straight ones first (E, W, N, S), then NE, SE, NW, SW; each diagonal
// passes the straight steps kSideX and kSideY.
constexpr int kStepX[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kStepY[8] = {0, 0, 1, -1, 1, -1, 1, -1};
constexpr int kSideX[4] = {0, 0, 1, 1};
constexpr int kSideY[4] = {2, 3, 2, 3};

constexpr int stepOffset(int stride, int dir) {
    return kStepY[dir] * stride + kStepX[dir];
}

}  // namespace

TileGrid::TileGrid(int width, int height, std::vector<int> roadTypes)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_roadTypes(std::move(roadTypes)) {
    m_roadTypes.resize(static_cast<std::size_t>(m_width) * m_height, kOpenGround);
}

int TileGrid::roadType(TileCoord t) const {
    return contains(t) ? m_roadTypes[index(t)] : -1;
}

void TileGrid::addPassable(int roadType) {
    m_openDirty |= m_passable.insert(roadType).second;
}

void TileGrid::removePassable(int roadType) {
    m_openDirty |= m_passable.erase(roadType) != 0;
}

void TileGrid::refreshOpen() {
    const int stride = m_width + 2;
    m_open.assign(static_cast<std::size_t>(stride) * (m_height + 2), 0);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            m_open[static_cast<std::size_t>(y + 1) * stride + x + 1] =
                isPassable(m_roadTypes[index({x, y})]) ? 1 : 0;
        }
    }
    // Regions by flood fill with the search's own steps.
    m_region.assign(m_open.size(), 0);
    std::vector<int> stack;
    int region = 0;
    for (std::size_t seed = 0; seed < m_open.size(); ++seed) {
        if (!m_open[seed] || m_region[seed] != 0) {
            continue;
        }
        m_region[seed] = ++region;
        stack.push_back(int(seed));
        while (!stack.empty()) {
            const int node = stack.back();
            stack.pop_back();
            for (int dir = 0; dir < 8; ++dir) {
                const int next = node + stepOffset(stride, dir);
                if (m_region[next] == 0 && canStep(node, dir)) {
                    m_region[next] = region;
                    stack.push_back(next);
                }
            }
        }
    }
    m_openDirty = false;
}

bool TileGrid::canStep(int node, int dir) const {
    const int stride = m_width + 2;
    if (!m_open[node + stepOffset(stride, dir)]) {
        return false;
    }
    if (dir < 4) {
        return true;
    }
    // No cutting past a blocked corner: both straight neighbours must be open.
    return m_open[node + stepOffset(stride, kSideX[dir - 4])] &&
           m_open[node + stepOffset(stride, kSideY[dir - 4])];
}

std::vector<TileCoord> TileGrid::findPath(TileCoord from, TileCoord to) {
    if (!isWalkable(to) || !contains(from)) {
        return {};
    }
    if (from == to) {
        return {to};
    }
    if (m_openDirty) {
        refreshOpen();
    }
    const int stride = m_width + 2;
    if (m_nodes.size() != m_open.size()) {
        m_nodes.assign(m_open.size(), SearchNode{});
        m_search = 0;
    }
    if (++m_search == 0) {  // the stamp wrapped: start over
        m_nodes.assign(m_open.size(), SearchNode{});
        m_search = 1;
    }
    const uint32_t search = m_search;
    const int start = (from.y + 1) * stride + from.x + 1;
    const int goal = (to.y + 1) * stride + to.x + 1;
    const int goalX = to.x + 1, goalY = to.y + 1;
    // Ties on f go to the deeper node (larger g), which reaches the goal with fewer expansions.
    auto later = [](const HeapEntry& a, const HeapEntry& b) {
        return a.f > b.f || (a.f == b.f && a.g < b.g);
    };
    auto h = [&](int node) { return octile(node % stride, node / stride, goalX, goalY); };
    // Different regions: no path, and no need to search for one. A start on a blocked tile
    // (a unit standing there) belongs to the regions of its open neighbours.
    const int goalRegion = m_region[goal];
    bool sameRegion = m_region[start] == goalRegion;
    for (int dir = 0; dir < 8 && !sameRegion; ++dir) {
        sameRegion = m_region[start + stepOffset(stride, dir)] == goalRegion && canStep(start, dir);
    }
    if (!sameRegion) {
        return {};
    }
    SearchNode* nodes = m_nodes.data();
    const uint8_t* open = m_open.data();
    auto at = [&](int node, int dx, int dy) { return open[node + dy * stride + dx] != 0; };

    // Jump point search: A* that only stops at tiles where a route may turn (a straight run
    // passing an opening that was closed just behind it, or a diagonal run from which a
    // straight run finds such a tile), so long runs cost one heap entry. The routes are the
    // same optimal ones plain A* finds on this grid with the same heuristic.
    auto jumpStraight = [&](int node, int dx, int dy) {
        const int step = dy * stride + dx;
        for (int n = node + step;; n += step) {
            if (!open[n]) {
                return -1;
            }
            if (n == goal) {
                return n;
            }
            if (dy == 0 ? (at(n, 0, 1) && !at(n, -dx, 1)) || (at(n, 0, -1) && !at(n, -dx, -1))
                        : (at(n, 1, 0) && !at(n, 1, -dy)) || (at(n, -1, 0) && !at(n, -1, -dy))) {
                return n;
            }
        }
    };
    auto jump = [&](int node, int dx, int dy) {
        if (dx == 0 || dy == 0) {
            return jumpStraight(node, dx, dy);
        }
        // The first diagonal step was checked against the corner rule by the caller.
        for (int n = node + dy * stride + dx;; n += dy * stride + dx) {
            if (n == goal || jumpStraight(n, dx, 0) >= 0 || jumpStraight(n, 0, dy) >= 0) {
                return n;
            }
            if (!at(n, dx, 0) || !at(n, 0, dy) || !at(n, dx, dy)) {
                return -1;
            }
        }
    };

    m_heap.clear();
    nodes[start] = {search, 0, -1, false};
    m_heap.push_back({h(start), 0, start});
    bool found = false;
    while (!m_heap.empty()) {
        std::pop_heap(m_heap.begin(), m_heap.end(), later);
        const HeapEntry top = m_heap.back();
        m_heap.pop_back();
        SearchNode& current = nodes[top.node];
        if (current.closed || top.g > current.g) {
            continue;  // a stale entry of a node reached again more cheaply
        }
        current.closed = true;
        if (top.node == goal) {
            found = true;
            break;
        }
        const int node = top.node, x = node % stride, y = node / stride;
        // The directions worth following from here, given the direction we came in.
        int dirs[8][2];
        int count = 0;
        auto add = [&](int dx, int dy) {
            dirs[count][0] = dx;
            dirs[count][1] = dy;
            ++count;
        };
        if (current.parent < 0) {
            for (int dir = 0; dir < 8; ++dir) {
                if (canStep(node, dir)) {
                    add(kStepX[dir], kStepY[dir]);
                }
            }
        } else {
            const int px = current.parent % stride, py = current.parent / stride;
            const int dx = (x > px) - (x < px), dy = (y > py) - (y < py);
            if (dx != 0 && dy != 0) {
                const bool vertical = at(node, 0, dy), horizontal = at(node, dx, 0);
                if (vertical)
                    add(0, dy);
                if (horizontal)
                    add(dx, 0);
                if (vertical && horizontal && at(node, dx, dy))
                    add(dx, dy);
            } else if (dx != 0) {
                // Sideways only where the side opens here but was closed just behind: else the
                // tile beside is reached as cheaply from behind.
                const bool ahead = at(node, dx, 0);
                if (ahead)
                    add(dx, 0);
                for (int side : {1, -1}) {
                    if (at(node, 0, side) && !at(node, -dx, side)) {
                        add(0, side);
                        if (ahead && at(node, dx, side))
                            add(dx, side);
                    }
                }
            } else {
                const bool ahead = at(node, 0, dy);
                if (ahead)
                    add(0, dy);
                for (int side : {1, -1}) {
                    if (at(node, side, 0) && !at(node, side, -dy)) {
                        add(side, 0);
                        if (ahead && at(node, side, dy))
                            add(side, dy);
                    }
                }
            }
        }
        for (int i = 0; i < count; ++i) {
            const int next = jump(node, dirs[i][0], dirs[i][1]);
            if (next < 0) {
                continue;
            }
            SearchNode& n = nodes[next];
            const int ng = top.g + octile(x, y, next % stride, next / stride);
            if (n.stamp != search) {
                n = {search, ng, node, false};
            } else if (n.closed || ng >= n.g) {
                continue;
            } else {
                n.g = ng;
                n.parent = node;
            }
            m_heap.push_back({ng + h(next), ng, next});
            std::push_heap(m_heap.begin(), m_heap.end(), later);
        }
    }
    if (!found) {
        return {};
    }
    // Every tile between consecutive jump points, from the goal back.
    std::vector<TileCoord> path;
    for (int node = goal; node != start; node = nodes[node].parent) {
        const int parent = nodes[node].parent;
        int x = node % stride, y = node / stride;
        const int px = parent % stride, py = parent / stride;
        const int sx = (px > x) - (px < x), sy = (py > y) - (py < y);
        while (x != px || y != py) {
            path.push_back({x - 1, y - 1});
            x += (x != px) ? sx : 0;
            y += (y != py) ? sy : 0;
        }
    }
    std::reverse(path.begin(), path.end());
    return path;
}

bool TileGrid::isLineWalkable(double ax, double ay, double bx, double by) const {
    int x = int(std::floor(ax)), y = int(std::floor(ay));
    const int endX = int(std::floor(bx)), endY = int(std::floor(by));
    if (!isWalkable({x, y})) {
        return false;
    }
    const double dx = bx - ax, dy = by - ay;
    const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int stepY = dy > 0 ? 1 : (dy < 0 ? -1 : 0);
    constexpr double kNever = std::numeric_limits<double>::infinity();
    // Parameter t (0 at a, 1 at b) at which the segment crosses the next column / row border.
    double tMaxX = stepX > 0 ? (x + 1 - ax) / dx : (stepX < 0 ? (ax - x) / -dx : kNever);
    double tMaxY = stepY > 0 ? (y + 1 - ay) / dy : (stepY < 0 ? (ay - y) / -dy : kNever);
    const double tDeltaX = stepX != 0 ? 1.0 / std::abs(dx) : kNever;
    const double tDeltaY = stepY != 0 ? 1.0 / std::abs(dy) : kNever;
    constexpr double kCornerEps = 1e-9;
    int steps = std::abs(endX - x) + std::abs(endY - y);
    while (steps > 0 && (x != endX || y != endY)) {
        if (std::abs(tMaxX - tMaxY) < kCornerEps) {
            // Through a corner: the two tiles beside it count as touched.
            if (!isWalkable({x + stepX, y}) || !isWalkable({x, y + stepY})) {
                return false;
            }
            x += stepX;
            y += stepY;
            tMaxX += tDeltaX;
            tMaxY += tDeltaY;
            steps -= 2;
        } else if (tMaxX < tMaxY) {
            x += stepX;
            tMaxX += tDeltaX;
            --steps;
        } else {
            y += stepY;
            tMaxY += tDeltaY;
            --steps;
        }
        if (!isWalkable({x, y})) {
            return false;
        }
    }
    return true;
}

std::optional<TileCoord> TileGrid::nearestWalkable(TileCoord t) const {
    if (isWalkable(t)) {
        return t;
    }
    // Rings of growing Chebyshev radius r; a tile of ring r lies at least r away, so once the
    // best distance found is below the next radius nothing nearer remains.
    const int farthest = std::max({std::abs(t.x), std::abs(t.x - m_width), std::abs(t.y),
                                   std::abs(t.y - m_height)}) +
                         std::max(m_width, m_height);
    std::optional<TileCoord> best;
    long long bestDist = std::numeric_limits<long long>::max();
    for (int r = 1; r <= farthest; ++r) {
        if (best && (long long)r * r > bestDist) {
            break;
        }
        for (int dy = -r; dy <= r; ++dy) {
            const bool edgeRow = dy == -r || dy == r;
            for (int dx = -r; dx <= r; dx += edgeRow ? 1 : 2 * r) {
                TileCoord c{t.x + dx, t.y + dy};
                long long d = (long long)dx * dx + (long long)dy * dy;
                if (d < bestDist && isWalkable(c)) {
                    bestDist = d;
                    best = c;
                }
            }
        }
    }
    return best;
}

}  // namespace native
