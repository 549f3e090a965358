#include "native/TileGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace native {

namespace {

constexpr float kDiagonal = 1.41421356f;

float octile(int ax, int ay, int bx, int by) {
    int dx = std::abs(ax - bx), dy = std::abs(ay - by);
    return float(dx + dy) + (kDiagonal - 2.f) * float(std::min(dx, dy));
}

}  // namespace

TileGrid::TileGrid(int width, int height, std::vector<int> roadTypes)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)), m_roadTypes(std::move(roadTypes)) {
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
    m_open.resize(m_roadTypes.size());
    for (std::size_t i = 0; i < m_roadTypes.size(); ++i) {
        m_open[i] = isPassable(m_roadTypes[i]) ? 1 : 0;
    }
    m_openDirty = false;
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
    const std::size_t count = m_roadTypes.size();
    if (m_stamp.size() != count) {
        m_stamp.assign(count, 0);
        m_g.resize(count);
        m_parent.resize(count);
        m_closed.resize(count);
        m_search = 0;
    }
    if (++m_search == 0) {  // the stamp wrapped: start over
        std::fill(m_stamp.begin(), m_stamp.end(), 0);
        m_search = 1;
    }
    const uint32_t search = m_search;
    const int width = m_width, height = m_height;
    const int start = from.y * width + from.x, goal = to.y * width + to.x;
    // Ties on f go to the deeper node (larger g), which reaches the goal with fewer expansions.
    auto cmp = [](const HeapEntry& a, const HeapEntry& b) { return a.f > b.f; };
    auto touch = [&](int n) {
        if (m_stamp[n] != search) {
            m_stamp[n] = search;
            m_g[n] = std::numeric_limits<float>::infinity();
            m_closed[n] = 0;
        }
    };
    constexpr float kTieBreak = 1.0001f;
    m_heap.clear();
    touch(start);
    m_g[start] = 0.f;
    m_parent[start] = -1;
    m_heap.push_back({octile(from.x, from.y, to.x, to.y) * kTieBreak, start});

    static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    bool found = false;
    while (!m_heap.empty()) {
        std::pop_heap(m_heap.begin(), m_heap.end(), cmp);
        const int node = m_heap.back().node;
        m_heap.pop_back();
        if (m_closed[node]) {
            continue;  // a stale entry of a node reached again more cheaply
        }
        m_closed[node] = 1;
        if (node == goal) {
            found = true;
            break;
        }
        const int x = node % width, y = node / width;
        const float g = m_g[node];
        bool straightOpen[4] = {false, false, false, false};
        for (int dir = 0; dir < 8; ++dir) {
            const int nx = x + kDx[dir], ny = y + kDy[dir];
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                continue;
            }
            const int next = ny * width + nx;
            if (!m_open[next]) {
                continue;
            }
            if (dir < 4) {
                straightOpen[dir] = true;
            } else {
                // No cutting past a blocked corner: both straight neighbours must be open.
                const bool xOpen = straightOpen[kDx[dir] > 0 ? 0 : 1];
                const bool yOpen = straightOpen[kDy[dir] > 0 ? 2 : 3];
                if (!xOpen || !yOpen) {
                    continue;
                }
            }
            touch(next);
            if (m_closed[next]) {
                continue;
            }
            const float ng = g + (dir < 4 ? 1.f : kDiagonal);
            if (ng < m_g[next]) {
                m_g[next] = ng;
                m_parent[next] = node;
                m_heap.push_back({ng + octile(nx, ny, to.x, to.y) * kTieBreak, next});
                std::push_heap(m_heap.begin(), m_heap.end(), cmp);
            }
        }
    }
    if (!found) {
        return {};
    }
    std::vector<TileCoord> path;
    for (int node = goal; node != start; node = m_parent[node]) {
        path.push_back({node % width, node / width});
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
