// Drawing a tile map through a headless renderer whose view shows 30 x 20 tiles of 32 px: a
// 100 x 100 map (scrolled into its middle) against a map of just 30 x 20. Only the cells in
// view are drawn, so the two should cost about the same; "ratio_to_30x20" on the large map's
// run says by how much they differ.
#include "engine/core/Node.h"
#include "engine/render/NullRenderer.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXTiledMap.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr int kTile = 32, kViewCols = 30, kViewRows = 20;

Ptr<TMXTiledMap> makeMap(int width, int height) {
    std::string csv;
    for (int i = 0; i < width * height; ++i) {
        csv += std::to_string(1 + i % 4) + (i + 1 < width * height ? "," : "");
    }
    std::string w = std::to_string(width), h = std::to_string(height);
    std::string xml = "<map orientation=\"orthogonal\" width=\"" + w + "\" height=\"" + h +
                      "\" tilewidth=\"32\" tileheight=\"32\"><tileset firstgid=\"1\" name=\"t\" "
                      "tilewidth=\"32\" tileheight=\"32\" columns=\"4\"/>"
                      "<layer name=\"ground\" width=\"" +
                      w + "\" height=\"" + h + "\"><data encoding=\"csv\">" + csv +
                      "</data></layer></map>";
    auto info = TMXMapInfo::parse(xml, "bench");
    return TMXTiledMap::createWithInfo(std::make_shared<const TMXMapInfo>(std::move(*info)), "");
}

double drawFrames(benchmark::State& state, int width, int height) {
    NullRenderer renderer(kViewCols * kTile, kViewRows * kTile);
    auto scene = Scene::create();
    auto map = makeMap(width, height);
    // Scroll so the view sits in the middle of the map.
    map->setPosition(-float((width - kViewCols) / 2 * kTile),
                     -float((height - kViewRows) / 2 * kTile));
    scene->addChild(map);
    double totalMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        renderer.beginFrame(Color4B::BLACK);
        scene->visit(&renderer, AffineTransform::identity(), false);
        renderer.endFrame();
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    state.counters["triangles"] = renderer.stats().triangles;
    return totalMs / static_cast<double>(state.iterations());
}

double g_smallMapMs = 0;

void BM_Draw30x20Map(benchmark::State& state) {
    g_smallMapMs = drawFrames(state, kViewCols, kViewRows);
}
BENCHMARK(BM_Draw30x20Map);

void BM_Draw100x100MapWith30x20InView(benchmark::State& state) {
    double ms = drawFrames(state, 100, 100);
    if (g_smallMapMs > 0) {
        state.counters["ratio_to_30x20"] = ms / g_smallMapMs;
    }
}
BENCHMARK(BM_Draw100x100MapWith30x20InView);

}  // namespace

BENCHMARK_MAIN();
