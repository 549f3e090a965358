// Speed of the engine core: moving a 5,000-node tree and computing its world transforms,
// compared with a flat loop that does the same arithmetic on a plain array (the floor for this
// work), and stepping ten thousand running actions.
//
//   build/release/bench/bench_engine_core
// Counter `ratio_to_flat`: time of one tree frame / time of one flat-array frame, the two run in
// turn (aim <= 2).
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

#include "InTurn.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr int kGroups = 50;
constexpr int kPerGroup = 99;  // 50 groups + 4,950 leaves = 5,000 nodes
constexpr int kNodes = kGroups + kGroups * kPerGroup;
constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// ---- the flat floor -------------------------------------------------------------------------

struct FlatItem {
    Vec2 position;
    Vec2 velocity;
    Vec2 anchorInPoints{16, 16};
    float rotation = 0.f;
    float spin = 1.f;
    float scaleX = 1.f, scaleY = 1.f;
    int parent = -1;  // parents come before their children
};

struct Flat {
    std::vector<FlatItem> items;
    std::vector<AffineTransform> world;
};

Flat makeFlat() {
    Flat f;
    f.items.reserve(kNodes);
    for (int g = 0; g < kGroups; ++g) {
        FlatItem group;
        group.position = {float(g * 20), 100.f};
        group.velocity = {0.1f, 0.f};
        f.items.push_back(group);
        int gi = static_cast<int>(f.items.size()) - 1;
        for (int i = 0; i < kPerGroup; ++i) {
            FlatItem leaf;
            leaf.position = {float(i), float(i % 7)};
            leaf.velocity = {0.5f, 0.25f};
            leaf.spin = 0.5f + float(i % 5);
            leaf.scaleX = (i % 2) ? -1.f : 1.f;
            leaf.parent = gi;
            f.items.push_back(leaf);
        }
    }
    f.world.resize(f.items.size());
    return f;
}

void flatFrame(Flat& f) {
    for (std::size_t i = 0; i < f.items.size(); ++i) {
        FlatItem& it = f.items[i];
        it.position += it.velocity;
        it.rotation += it.spin;
        float r = it.rotation * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        float a = cs * it.scaleX, b = -sn * it.scaleX, c = sn * it.scaleY, d = cs * it.scaleY;
        AffineTransform local{a,
                              b,
                              c,
                              d,
                              it.position.x - (a * it.anchorInPoints.x + c * it.anchorInPoints.y),
                              it.position.y - (b * it.anchorInPoints.x + d * it.anchorInPoints.y)};
        f.world[i] = it.parent < 0 ? local : local.concat(f.world[it.parent]);
    }
}

/// Runs `frame` and a flat frame in turn; returns frame time over flat time.
template <typename Frame>
double ratioToFlat(benchmark::State& state, Frame&& frame) {
    Flat f = makeFlat();
    for (int i = 0; i < 50; ++i) {
        flatFrame(f);  // warm up
    }
    const InTurn times = timeInTurn(state, frame, [&] {
        flatFrame(f);
        benchmark::DoNotOptimize(f.world.data());
        benchmark::ClobberMemory();
    });
    state.counters["frame_us"] = times.first * 1e6;
    state.counters["flat_us"] = times.second * 1e6;
    return times.ratio();
}

// ---- the node tree --------------------------------------------------------------------------

class Mover : public Node {
public:
    Vec2 velocity;
    float spin = 1.f;
    void move() {
        setPosition(getPosition() + velocity);
        setRotation(getRotation() + spin);
    }
    void update(float) override { move(); }
};

struct Tree {
    Ptr<Scene> scene;
    std::vector<Mover*> movers;
};

Tree makeTree(bool scheduled) {
    Director::reset();
    Tree t;
    t.scene = Scene::create();
    Director::getInstance()->runWithScene(t.scene);
    for (int g = 0; g < kGroups; ++g) {
        auto group = make<Mover>();
        group->setContentSize({32, 32});
        group->setAnchorPoint({0.5f, 0.5f});
        group->setPosition(float(g * 20), 100.f);
        group->velocity = {0.1f, 0.f};
        t.scene->addChild(group, g % 3);
        t.movers.push_back(group.get());
        for (int i = 0; i < kPerGroup; ++i) {
            auto leaf = make<Mover>();
            leaf->setContentSize({32, 32});
            leaf->setAnchorPoint({0.5f, 0.5f});
            leaf->setPosition(float(i), float(i % 7));
            leaf->velocity = {0.5f, 0.25f};
            leaf->spin = 0.5f + float(i % 5);
            leaf->setScaleX((i % 2) ? -1.f : 1.f);
            group->addChild(leaf, i % 4 - 1);
            t.movers.push_back(leaf.get());
        }
    }
    if (scheduled) {
        for (Mover* m : t.movers) {
            m->scheduleUpdate();
        }
    }
    return t;
}

void BM_FlatArray5000(benchmark::State& state) {
    Flat f = makeFlat();
    for (auto _ : state) {
        flatFrame(f);
        benchmark::DoNotOptimize(f.world.data());
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_FlatArray5000);

/// Every node moves and turns, then the tree's world transforms are recomputed by visit.
void BM_TreeUpdateVisit5000(benchmark::State& state) {
    Tree t = makeTree(false);
    t.scene->visit(nullptr, AffineTransform::identity(), true);
    state.counters["ratio_to_flat"] = ratioToFlat(state, [&] {
        for (Mover* m : t.movers) {
            m->move();
        }
        t.scene->visit(nullptr, AffineTransform::identity(), false);
    });
    state.counters["nodes"] = kNodes;
    Director::reset();
}
BENCHMARK(BM_TreeUpdateVisit5000)->Apply(Steady);

/// A whole Director frame: 5,000 scheduled node updates move the nodes, then the visit.
void BM_DirectorFrame5000(benchmark::State& state) {
    Tree t = makeTree(true);
    Director* director = Director::getInstance();
    director->mainLoop(1.f / 60.f);
    state.counters["ratio_to_flat"] =
        ratioToFlat(state, [&] { director->mainLoop(1.f / 60.f); });
    state.counters["nodes"] = kNodes;
    Director::reset();
}
BENCHMARK(BM_DirectorFrame5000)->Apply(Steady);

/// Tearing down a tree whose 5,000 nodes all have a scheduled update: the scheduler must not
/// pay a full pass per removed node.
void BM_RemoveScheduledTree5000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Tree t = makeTree(true);
        state.ResumeTiming();
        t.scene->removeAllChildren();
        state.PauseTiming();
        Director::reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveScheduledTree5000)->Unit(benchmark::kMillisecond);

/// A static tree: nothing moved, so the visit only walks (clean subtrees are not recomputed).
void BM_TreeVisitStatic5000(benchmark::State& state) {
    Tree t = makeTree(false);
    t.scene->visit(nullptr, AffineTransform::identity(), true);
    for (auto _ : state) {
        t.scene->visit(nullptr, AffineTransform::identity(), false);
    }
    state.counters["nodes"] = kNodes;
    Director::reset();
}
BENCHMARK(BM_TreeVisitStatic5000);

// ---- actions --------------------------------------------------------------------------------

/// 10,000 nodes, each running a repeating sequence of two moves (10,000 running actions).
void BM_TenThousandActions(benchmark::State& state) {
    Director::reset();
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 10000; ++i) {
        auto n = Node::create();
        scene->addChild(n);
        n->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0}))));
    }
    ActionManager* actions = Director::getInstance()->getActionManager();
    for (auto _ : state) {
        actions->update(1.f / 60.f);
    }
    state.counters["actions"] = 10000;
    state.counters["ns_per_action"] =
        benchmark::Counter(10000.0 * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Director::reset();
}
BENCHMARK(BM_TenThousandActions)->Unit(benchmark::kMicrosecond);

/// 2,500 nodes with four actions each (move, rotate, fade, eased scale): 10,000 actions.
void BM_TenThousandMixedActions(benchmark::State& state) {
    Director::reset();
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 2500; ++i) {
        auto n = Node::create();
        scene->addChild(n);
        n->runAction(RepeatForever::create(MoveBy::create(1.f, {1, 1})));
        n->runAction(RepeatForever::create(RotateBy::create(2.f, 360)));
        n->runAction(
            RepeatForever::create(Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f))));
        n->runAction(RepeatForever::create(EaseBackOut::create(ScaleBy::create(1.f, 1.0001f))));
    }
    ActionManager* actions = Director::getInstance()->getActionManager();
    for (auto _ : state) {
        actions->update(1.f / 60.f);
    }
    state.counters["actions"] = 10000;
    state.counters["ns_per_action"] =
        benchmark::Counter(10000.0 * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Director::reset();
}
BENCHMARK(BM_TenThousandMixedActions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
