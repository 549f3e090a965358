// The grid search against a plain reference: on random small grids every route the search
// gives is made of legal steps (to a neighbour, never past a blocked corner) and is as short
// as the shortest route a simple Dijkstra finds; unreachable targets give nothing.
#include "engine/platform/Random.h"
#include "native/TileGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <queue>

using native::TileCoord;
using native::TileGrid;

namespace {

constexpr double kDiagonal = 1.4142135623730951;

/// Whether one step from a to b is legal on the grid.
bool legalStep(const TileGrid& grid, TileCoord a, TileCoord b) {
    const int dx = b.x - a.x, dy = b.y - a.y;
    if (std::abs(dx) > 1 || std::abs(dy) > 1 || (dx == 0 && dy == 0) || !grid.isWalkable(b)) {
        return false;
    }
    return dx == 0 || dy == 0 ||
           (grid.isWalkable({a.x + dx, a.y}) && grid.isWalkable({a.x, a.y + dy}));
}

/// Shortest route cost by Dijkstra over the same steps; infinity when unreachable.
double reference(const TileGrid& grid, TileCoord from, TileCoord to) {
    const int w = grid.width(), h = grid.height();
    std::vector<double> dist(w * h, std::numeric_limits<double>::infinity());
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    dist[from.y * w + from.x] = 0;
    queue.push({0, from.y * w + from.x});
    while (!queue.empty()) {
        auto [d, node] = queue.top();
        queue.pop();
        if (d > dist[node])
            continue;
        TileCoord a{node % w, node / w};
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                TileCoord b{a.x + dx, a.y + dy};
                if (!legalStep(grid, a, b))
                    continue;
                double nd = d + (dx != 0 && dy != 0 ? kDiagonal : 1.0);
                if (nd < dist[b.y * w + b.x]) {
                    dist[b.y * w + b.x] = nd;
                    queue.push({nd, b.y * w + b.x});
                }
            }
        }
    }
    return dist[to.y * w + to.x];
}

}  // namespace

TEST(TileGrid, RoutesAreLegalAndShortestOnRandomGrids) {
    engine::Random random(99);
    int reached = 0, unreachable = 0;
    for (int round = 0; round < 300; ++round) {
        const int w = random.nextInt(2, 14), h = random.nextInt(2, 14);
        std::vector<int> types(w * h);
        for (int& t : types)
            t = random.nextFloat() < 0.3f ? 1 : 0;
        TileGrid grid(w, h, types);
        TileCoord from{random.nextInt(0, w - 1), random.nextInt(0, h - 1)};
        TileCoord to{random.nextInt(0, w - 1), random.nextInt(0, h - 1)};
        if (!grid.isWalkable(from) || !grid.isWalkable(to) || from == to)
            continue;
        const double best = reference(grid, from, to);
        std::vector<TileCoord> path = grid.findPath(from, to);
        if (std::isinf(best)) {
            EXPECT_TRUE(path.empty()) << "round " << round;
            ++unreachable;
            continue;
        }
        ASSERT_FALSE(path.empty()) << "round " << round;
        EXPECT_EQ(path.back(), to);
        double cost = 0;
        TileCoord at = from;
        for (TileCoord step : path) {
            ASSERT_TRUE(legalStep(grid, at, step)) << "round " << round;
            cost += (step.x != at.x && step.y != at.y) ? kDiagonal : 1.0;
            at = step;
        }
        EXPECT_NEAR(cost, best, 1e-3) << "round " << round;
        ++reached;
    }
    EXPECT_GT(reached, 100);
    EXPECT_GT(unreachable, 5);
}

TEST(TileGrid, SearchStartsFromABlockedTileAndSeesPassableChanges) {
    TileGrid grid(5, 1, {0, 0, 1, 0, 0});
    // A unit standing on the wall can still walk off it.
    EXPECT_EQ(grid.findPath({2, 0}, {4, 0}), (std::vector<TileCoord>{{3, 0}, {4, 0}}));
    EXPECT_TRUE(grid.findPath({0, 0}, {4, 0}).empty());
    grid.addPassable(1);
    EXPECT_EQ(grid.findPath({0, 0}, {4, 0}).size(), 4u);
    grid.removePassable(1);
    EXPECT_TRUE(grid.findPath({0, 0}, {4, 0}).empty());
}
