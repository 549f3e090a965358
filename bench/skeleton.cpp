// 300 skeletons of 12 bones (a unit's size) animating for one 60 Hz frame: the animation step
// with its events and the posing of every bone (a skeleton poses when its pose is read: here
// straight after its step), and the same plus building the vertices for a headless renderer
// (drawing reads the pose). The "budget_pct" counter is the frame's cost as a share of 16.7 ms; the
// goal is under 2 %.
#include "engine/core/Node.h"
#include "engine/render/NullRenderer.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonNode.h"

#include "InTurn.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kSkeletons = 300;
constexpr int kBones = 12;
constexpr double kFrameMs = 1000.0 / 60.0;

/// A chain-and-branch skeleton: every bone has a box, and "attack" turns and moves every bone.
std::shared_ptr<const SkeletonData> twelveBones() {
    std::string bones = "{\"name\": \"b0\"}";
    std::string attachments, slots, timelines;
    for (int i = 1; i < kBones; ++i) {
        std::string b = "b" + std::to_string(i);
        std::string parent = "b" + std::to_string(i < 4 ? 0 : i - 3);
        bones += ", {\"name\": \"" + b + "\", \"parent\": \"" + parent + "\", \"x\": 6, \"y\": 4}";
    }
    for (int i = 0; i < kBones; ++i) {
        std::string b = "b" + std::to_string(i);
        attachments += std::string(i ? ", " : "") + "{\"name\": \"" + b +
                       "\", \"width\": 10, \"height\": 6, \"color\": \"80c0ffff\"}";
        slots += std::string(i ? ", " : "") + "{\"name\": \"" + b + "\", \"bone\": \"" + b +
                 "\", \"attachment\": \"" + b + "\"}";
        timelines += std::string(i ? ", " : "") + "\"" + b +
                     "\": {\"rotate\": [[0, 0], [0.3, 25], [0.6, -10], [0.8, 0]], "
                     "\"translate\": [[0, 0, 0], [0.4, 2, 1], [0.8, 0, 0]]}";
    }
    std::string json = "{\"bones\": [" + bones + "], \"attachments\": [" + attachments +
                       "], \"slots\": [" + slots + "], \"animations\": {\"attack\": {\"bones\": {" +
                       timelines + "}, \"events\": [[0.45, \"hit\"]]}}}";
    return SkeletonData::parse(json, "{}", "bench");
}

struct Fixture {
    Ptr<Scene> scene = Scene::create();
    std::vector<Ptr<SkeletonNode>> units;
    int hits = 0;

    Fixture() {
        auto data = twelveBones();
        for (int i = 0; i < kSkeletons; ++i) {
            auto unit = SkeletonNode::createWithData(data);
            unit->setPosition(float(i % 30) * 36.f, float(i / 30) * 60.f);
            unit->setListener(AnimationEventKind::Event, [this](const AnimationEvent&) { ++hits; });
            unit->playAnimation("attack", true);
            unit->update(0.8f * float(i) / kSkeletons);  // out of step, like a battle
            scene->addChild(unit);
            units.push_back(unit);
        }
    }
};

void report(benchmark::State& state, double totalMs) {
    double perFrame = totalMs / static_cast<double>(state.iterations());
    state.counters["budget_pct"] = perFrame / kFrameMs * 100.0;
}

void BM_Animate300Skeletons(benchmark::State& state) {
    Fixture f;
    double totalMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const auto& unit : f.units) {
            unit->update(1 / 60.f);
            benchmark::DoNotOptimize(unit->skeleton().bones().data());
        }
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    benchmark::DoNotOptimize(f.hits);
    report(state, totalMs);
}
BENCHMARK(BM_Animate300Skeletons)->Apply(Steady);

void BM_AnimateAndDraw300Skeletons(benchmark::State& state) {
    Fixture f;
    NullRenderer renderer;
    double totalMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const auto& unit : f.units) {
            unit->update(1 / 60.f);
        }
        renderer.beginFrame(Color4B::BLACK);
        f.scene->visit(&renderer, AffineTransform::identity(), false);
        renderer.endFrame();
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    report(state, totalMs);
}
BENCHMARK(BM_AnimateAndDraw300Skeletons)->Apply(Steady);

}  // namespace

BENCHMARK_MAIN();
