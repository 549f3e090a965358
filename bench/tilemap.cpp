// Drawing a tile map through a headless renderer whose view shows 30 x 20 tiles of 32 px: a
// 100 x 100 map (scrolled into its middle) against a map of just 30 x 20. Only the cells in
// view are drawn, so the two should cost about the same; "ratio_to_30x20" on the large map's
// run says by how much they differ.
#include "engine/core/Node.h"
#include "engine/render/NullRenderer.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXTiledMap.h"

#include "InTurn.h"

#include <benchmark/benchmark.h>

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

/// A map scrolled so the view sits in its middle, drawn through its own headless renderer.
struct MapView {
    NullRenderer renderer{kViewCols * kTile, kViewRows * kTile};
    Ptr<Scene> scene = Scene::create();

    MapView(int width, int height) {
        auto map = makeMap(width, height);
        map->setPosition(-float((width - kViewCols) / 2 * kTile),
                         -float((height - kViewRows) / 2 * kTile));
        scene->addChild(map);
    }
    void frame() {
        renderer.beginFrame(Color4B::BLACK);
        scene->visit(&renderer, AffineTransform::identity(), false);
        renderer.endFrame();
    }
};

void BM_Draw30x20Map(benchmark::State& state) {
    MapView view(kViewCols, kViewRows);
    for (auto _ : state) {
        view.frame();
    }
    state.counters["triangles"] = view.renderer.stats().triangles;
}
BENCHMARK(BM_Draw30x20Map);

/// The large map's frame and the small map's in turn: "ratio_to_30x20" compares them under the
/// same conditions.
void BM_Draw100x100MapWith30x20InView(benchmark::State& state) {
    MapView large(100, 100);
    MapView small(kViewCols, kViewRows);
    const InTurn times = timeInTurn(state, [&] { large.frame(); }, [&] { small.frame(); });
    state.counters["triangles"] = large.renderer.stats().triangles;
    state.counters["ratio_to_30x20"] = times.ratio();
}
BENCHMARK(BM_Draw100x100MapWith30x20InView)->Apply(Steady);

}  // namespace

BENCHMARK_MAIN();
