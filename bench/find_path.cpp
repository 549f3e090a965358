// Path search on a 128 x 128 battle map with 30 % of the tiles blocked (seeded): the map's
// FindPath against Boost Graph's astar_search on the same 8-neighbour grid (no step past a
// blocked corner) with the same octile heuristic, over the same random pairs in the same run.
// "ratio" is our time over Boost's on all pairs, "ratio_reachable" on the pairs that have a route
// (an unreachable goal makes Boost search the whole component, which flatters the overall
// ratio); aim for 0.5 or less on both. Both must find routes of equal length.
#include "engine/platform/Random.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "native/CGameTileMap.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A tile is one number throughout, y * kSize + x: the same value indexes `blocked`, names a graph
// vertex and stands in the search pairs, so the row order has to match in all of them.
constexpr int kSize = 128, kTile = 32, kPairs = 300;
constexpr float kDiagonal = 1.41421356f;

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, float>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

struct Grid {
    std::vector<bool> blocked;  ///< by y * kSize + x, y from the bottom
    // The bounds are tested before `blocked` is read, so callers may ask about neighbours off the
    // edge (x = -1 or 128) and get false.
    bool open(int x, int y) const {
        return x >= 0 && y >= 0 && x < kSize && y < kSize && !blocked[y * kSize + x];
    }
};

// The fixed seed gives the same obstacles on every run, which keeps results comparable.
Grid makeGrid() {
    engine::Random random(20261228);
    Grid grid;
    grid.blocked.resize(kSize * kSize);
    for (std::size_t i = 0; i < grid.blocked.size(); ++i) {
        grid.blocked[i] = random.nextFloat() < 0.3f;
    }
    return grid;
}

// Builds the map in memory with a single layer, where a blocked tile gets gid 1, the tile carrying
// the "road" property, and an open one gid 0, the empty cell.
engine::Ptr<native::CGameTileMap> makeMap(const Grid& grid) {
    auto info = std::make_shared<engine::TMXMapInfo>();
    info->width = info->height = kSize;
    info->tileSize = {float(kTile), float(kTile)};
    engine::TMXTileset tileset;
    tileset.name = "road";
    tileset.tileSize = info->tileSize;
    tileset.columns = 1;
    tileset.tileProperties[0] = {{"road", "1"}};
    info->tilesets.push_back(tileset);
    engine::TMXLayerInfo road;
    road.name = native::CGameTileMap::kRoadLayer;
    road.width = road.height = kSize;
    for (int row = 0; row < kSize; ++row) {  // rows from the top, as in a file
        for (int x = 0; x < kSize; ++x) {
            // Layer rows run from the top while Grid counts y from the bottom, hence the flip: row
            // 0, x = 5 reads blocked[127 * 128 + 5]. Without it the two searches would run on
            // mirrored maps.
            road.gids.push_back(grid.blocked[(kSize - 1 - row) * kSize + x] ? 1 : 0);
        }
    }
    info->layers.push_back(road);
    return native::CGameTileMap::createWithInfo(info, "", 0);
}

// Blocked tiles keep their vertex but get no edges, so vertex numbers stay equal to tile numbers.
// The graph is directed; each direction of a step is added when the loop reaches the tile it
// starts from.
Graph makeGraph(const Grid& grid) {
    Graph graph(kSize * kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!grid.open(x, y)) {
                continue;
            }
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx == 0 && dy == 0) || !grid.open(x + dx, y + dy)) {
                        continue;
                    }
                    // A diagonal needs both tiles beside it open. FindPath has to follow the same
                    // rule, or the length check in the benchmark fails.
                    if (dx != 0 && dy != 0 && (!grid.open(x + dx, y) || !grid.open(x, y + dy))) {
                        continue;
                    }
                    boost::add_edge(Vertex(y * kSize + x), Vertex((y + dy) * kSize + x + dx),
                                    dx != 0 && dy != 0 ? kDiagonal : 1.f, graph);
                }
            }
        }
    }
    return graph;
}

// As many diagonal steps as possible, the rest straight: for dx = 5, dy = 3 it gives 8 - 0.586 * 3
// = 6.243, that is 3 diagonals and 2 straight steps. It never exceeds the true cost, so A* still
// finds a shortest route.
float octile(int a, int b) {
    int dx = std::abs(a % kSize - b % kSize), dy = std::abs(a / kSize - b / kSize);
    return float(dx + dy) + (kDiagonal - 2.f) * float(std::min(dx, dy));
}

struct Heuristic : boost::astar_heuristic<Graph, float> {
    explicit Heuristic(Vertex goal) : goal(goal) {}
    float operator()(Vertex v) const { return octile(int(v), int(goal)); }
    Vertex goal;
};

// astar_search has no early exit of its own, so the visitor throws this to end it once the goal is
// reached.
struct FoundGoal {};
struct GoalVisitor : boost::default_astar_visitor {
    explicit GoalVisitor(Vertex goal) : goal(goal) {}
    // Called when a vertex is taken from the queue; with this heuristic its distance is final by
    // then, so stopping here loses nothing.
    void examine_vertex(Vertex v, const Graph&) const {
        if (v == goal) {
            throw FoundGoal{};
        }
    }
    Vertex goal;
};

/// Route length in tiles from the tile centre of `from`, or -1 when there is none.
float boostSearch(const Graph& graph, int from, int to, std::vector<Vertex>& predecessors,
                  std::vector<float>& distances) {
    // astar_search resets both maps for every vertex at its start, so the buffers can be reused
    // between calls without clearing.
    try {
        boost::astar_search(graph, Vertex(from), Heuristic(Vertex(to)),
                            boost::predecessor_map(predecessors.data())
                                .distance_map(distances.data())
                                .visitor(GoalVisitor(Vertex(to))));
    } catch (const FoundGoal&) {
        return distances[to];
    }
    return -1.f;
}

// Sums the straight segments, so it doesn't matter whether the route lists every tile or only its
// turns. Centres (16,16), (48,48), (80,48) give 1.414 + 1 = 2.414 tiles.
float routeLength(const std::vector<engine::Vec2>& route, engine::Vec2 from) {
    if (route.empty()) {
        return -1.f;
    }
    float length = 0.f;
    for (const engine::Vec2& p : route) {
        length += p.distance(from) / kTile;
        from = p;
    }
    return length;
}

void BM_FindPathAgainstBoostAstar(benchmark::State& state) {
    const Grid grid = makeGrid();
    auto map = makeMap(grid);
    const Graph graph = makeGraph(grid);
    std::vector<Vertex> predecessors(kSize * kSize);
    std::vector<float> distances(kSize * kSize);
    engine::Random random(7);
    std::vector<std::pair<int, int>> pairs;
    while (pairs.size() < kPairs) {
        int a = random.nextInt(0, kSize * kSize - 1), b = random.nextInt(0, kSize * kSize - 1);
        if (!grid.blocked[a] && !grid.blocked[b] && a != b) {
            pairs.emplace_back(a, b);
        }
    }
    // The integer division must come before adding 0.5: tile 130 is column 2, row 1, with its
    // centre at (80, 48).
    auto centre = [](int tile) {
        return engine::Vec2((tile % kSize + 0.5f) * kTile, (tile / kSize + 0.5f) * kTile);
    };
    using Clock = std::chrono::steady_clock;
    double ours = 0.0, theirs = 0.0, oursReachable = 0.0, theirsReachable = 0.0;
    long searches = 0, reachable = 0;
    for (auto _ : state) {
        for (auto [a, b] : pairs) {
            auto t0 = Clock::now();
            auto route = map->FindPath(centre(a), centre(b));
            auto t1 = Clock::now();
            float boostLength = boostSearch(graph, a, b, predecessors, distances);
            auto t2 = Clock::now();
            benchmark::DoNotOptimize(route.data());
            const double oursNow = std::chrono::duration<double>(t1 - t0).count();
            const double theirsNow = std::chrono::duration<double>(t2 - t1).count();
            ours += oursNow;
            theirs += theirsNow;
            // Boost's answer decides which pairs count as reachable; the check below ensures that
            // FindPath agrees.
            if (boostLength >= 0) {
                oursReachable += oursNow;
                theirsReachable += theirsNow;
                ++reachable;
            }
            float ourLength = routeLength(route, centre(a));
            // First both must agree on whether a route exists, then on its length within 0.1 %, to
            // absorb float rounding: 0.1 tile on a route of 100. Two failures compare -1 with -1
            // and pass.
            if ((ourLength < 0) != (boostLength < 0) ||
                std::abs(ourLength - boostLength) > 1e-3f * std::max(1.f, boostLength)) {
                state.SkipWithError("the two searches disagree on a route's length");
                return;
            }
            ++searches;
        }
    }
    // A ratio of summed times, not a mean of ratios, so long searches weigh more than short ones.
    state.counters["ratio"] = ours / theirs;
    state.counters["ratio_reachable"] = oursReachable / theirsReachable;
    state.counters["reachable_pct"] = 100.0 * double(reachable) / double(searches);
    state.counters["ours_us"] = ours / double(searches) * 1e6;
    state.counters["boost_us"] = theirs / double(searches) * 1e6;
}
BENCHMARK(BM_FindPathAgainstBoostAstar)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
