// The battle world headless on the shipped chapter map "Map/chapter1_01" (48 x 24 tiles of
// 64 px), with the shipped unit tables:
// - BM_BattleFrame/N: one battle frame (per-battle state, effects, buffs, registry update with
//   states, searches, walking and damage, then the Director) with N units fighting (300,
//   1,000, 3,000); the goals: at 300 at most 5 % of a 16.7 ms frame (0.83 ms), at 3,000 within
//   a 16.7 ms frame, and "us_per_unit" at 3,000 at most 1.5 times that at 300 (no search, slot
//   or buff read grows with the square of the crowd). "peak_rss_mb" is the process's peak
//   memory (goal at most 150 MB at 300).
// - BM_BattleScaleRatio: the same comparison of 3,000 with 300 units, the two measured in turn
//   in each repetition ("ratio", aim at most 1.5): the figure to judge on a shared machine.
// - BM_ScriptedFight: forty units (twenty a side) fight for 60 s of battle time at 60 frames a
//   second; "x_real_time" is battle seconds per wall second (goal at least 200).
// - BM_RushLanding: the landing search of a soldier's rush (skill 1012) for a caster and an
//   enemy at random open points of the map; a cast spends at most four full path searches
//   ("searches" per cast on average, "most" in one cast).
#include "app/GameControl.h"
#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/SuddenStrike.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"

#include "InTurn.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr float kFrame = GameDataManager::kFixedFrameTime;
constexpr int kMission = 9901;  // a campaign battle on the shipped chapter map

// A mission table holding only that battle, looked at before the shipped one.
void installMission() {
    auto folder = std::filesystem::temp_directory_path() / "korvat-bench-battle";
    std::filesystem::create_directories(folder / "Config");
    std::ofstream(folder / "Config" / "mission.csv")
        << "id,name,map,type,play_mode,time,resource\n"
        << "int,char,char,int,int,int,int\n"
        << kMission << ",bench,Map/chapter1_01.tmx,0,0,0,100\n";
    engine::FileUtils::getInstance().addSearchPath(folder.string(), true);
}

void prepareBattle(uint32_t seed) {
    static const bool once = [] {
        engine::FileUtils::getInstance().addSearchPath(std::string(TD_SOURCE_DIR) + "/res", true);
        installMission();
        engine::log::setLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)once;
    engine::Director::reset();
    auto scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    GameControl::ClearValueForType(td::GameControlType::SwichScene);
    GameDataManager::GetInstance()->SetBattleSeed(seed);
    GameDataManager::GetInstance()->SetGameMap(kMission);
    scene->addChild(GameDataManager::GetInstance()->GetGameMap()->getPtr());
}

void battleFrame() {
    GameDataManager::GetInstance()->Update(kFrame);
    EffectManager::GetInstance()->Update(kFrame);
    BuffManager::GetInstance()->Update(kFrame);
    ActorManager::GetInstance()->Update(kFrame);
    engine::Director::getInstance()->mainLoop(kFrame);
}

void addToMap(const std::shared_ptr<ActorBase>& actor) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    map->addChild(actor, int(map->GetPiexlSize().height - actor->getPositionY()), actor->getTag());
}

/// A monster coming back along path 1 from `born`, and a soldier marching from `born` to
/// `target`.
std::shared_ptr<Actor> monster(engine::Vec2 born, double hp) {
    ActorManager* registry = ActorManager::GetInstance();
    auto unit =
        std::dynamic_pointer_cast<Actor>(registry->CreateActor(td::ActorType::Monster, 5001, true));
    if (hp > 0) {
        ActorData record = unit->GetData();
        record.property[td::Property::HP].value = hp;
        unit->SetData(record);
    }
    registry->CreateActorPathById(unit.get(), 1, true, born);
    addToMap(unit);
    return unit;
}

std::shared_ptr<Actor> soldier(engine::Vec2 born, engine::Vec2 target, double hp) {
    ActorData record(*ActorInfoManager::GetInstance()->GetSoldierInfo(101));
    if (hp > 0) {
        record.property[td::Property::HP].value = hp;
    }
    ActorManager* registry = ActorManager::GetInstance();
    auto unit = std::dynamic_pointer_cast<Actor>(
        registry->CreateActor(td::ActorType::Soldier, 101, false, &record));
    registry->CreateActorPath(unit.get(), born, target);
    addToMap(unit);
    return unit;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::ptrdiff_t fighting(const std::vector<std::shared_ptr<Actor>>& units) {
    return std::count_if(units.begin(), units.end(), [](const std::shared_ptr<Actor>& unit) {
        return unit->GetCurStateType() == td::StateType::Attack;
    });
}

/// Two crowds of `count` units in all facing each other across the middle of the map, too
/// strong to die, played until every unit fights.
std::vector<std::shared_ptr<Actor>> startFight(int count) {
    prepareBattle(3);
    engine::Random& random = GameDataManager::GetInstance()->GetRandom();
    std::vector<std::shared_ptr<Actor>> units;
    // Every crowd size stands as closely packed as the largest: the ground the crowds start on
    // grows with the crowd (its sides with the root of the count), so a unit meets as many
    // neighbours at 300 as at 3,000 and "us_per_unit" compares like with like.
    const int crowd = count / 2;
    const float spread = std::sqrt(float(crowd) / 1500.f);
    const auto across = [&](float middle, float half) {
        return float(random.nextInt(int(middle - half * spread), int(middle + half * spread)));
    };
    for (int i = 0; i < crowd; ++i) {
        float y = across(780, 220);
        units.push_back(monster({1475 + float(random.nextInt(25, 625)) * spread, y}, 1e9));
        units.push_back(
            soldier({1475 - float(random.nextInt(25, 575)) * spread, y}, {2400, y}, 1e9));
    }
    // Timing starts once every unit fights, so each crowd size is measured with the same share
    // of fighting units: the back rows of a larger crowd stand farther from the enemy and take
    // longer to reach it (about 19 s at 3,000, 9 s at 300). A minute of battle at the most.
    for (int frame = 0; frame < 3600 && fighting(units) < std::ssize(units); ++frame) {
        battleFrame();
    }
    return units;
}

double actorCount() {
    return double(ActorManager::GetInstance()->GetSelfVec().size() +
                  ActorManager::GetInstance()->GetEnemyVec().size());
}

/// Seconds of one timed battle frame.
double timedFrame() {
    const auto start = std::chrono::steady_clock::now();
    battleFrame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BattleFrame(benchmark::State& state) {
    const std::vector<std::shared_ptr<Actor>> units = startFight(int(state.range(0)));
    double seconds = 0;
    for (auto _ : state) {
        seconds += timedFrame();
    }
    const double actors = actorCount();
    state.counters["actors"] = actors;
    // The cost of one unit's frame: at 3,000 units at most 1.5 times that at 300.
    state.counters["us_per_unit"] =
        seconds * 1e6 / std::max(1.0, double(state.iterations())) / std::max(1.0, actors);
    state.counters["attacking"] = double(fighting(units));
    state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_BattleFrame)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(Steady);

/// The scale aim measured in turn: each repetition times frames of 3,000 units, then, set up
/// within a moment, as many units' frames of 300, so both meet the same machine conditions.
/// "ratio" is the cost per unit at 3,000 over that at 300 (aim at most 1.5).
void BM_BattleScaleRatio(benchmark::State& state) {
    constexpr int kLarge = 3000, kSmall = 300, kLargeFrames = 300;
    const auto usPerUnit = [](int count, int frames) {
        startFight(count);
        double seconds = 0;
        for (int frame = 0; frame < frames; ++frame) {
            seconds += timedFrame();
        }
        return seconds * 1e6 / frames / actorCount();
    };
    double large = 0, small = 0;
    for (auto _ : state) {
        large = usPerUnit(kLarge, kLargeFrames);
        small = usPerUnit(kSmall, kLargeFrames * kLarge / kSmall);
    }
    state.counters["us_per_unit_3000"] = large;
    state.counters["us_per_unit_300"] = small;
    state.counters["ratio"] = small > 0 ? large / small : 0;
}
BENCHMARK(BM_BattleScaleRatio)->Iterations(1)->Unit(benchmark::kMillisecond)->Apply(Steady);

void BM_ScriptedFight(benchmark::State& state) {
    constexpr float kBattleSeconds = 60;
    double wall = 0;
    int fallen = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        prepareBattle(11);
        std::vector<std::shared_ptr<Actor>> units;
        for (int frame = 0; frame < int(kBattleSeconds / kFrame); ++frame) {
            if (frame % 30 == 0 && frame / 30 < 20) {
                float y = float(672 + 64 * (frame / 30 % 5));
                units.push_back(monster({2000, y}, 0));
                units.push_back(soldier({800, y}, {2400, y}, 0));
            }
            battleFrame();
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fallen = 0;
        for (const auto& unit : units) {
            fallen += unit->IsDead();
        }
    }
    state.counters["fallen"] = fallen;
    state.counters["x_real_time"] = kBattleSeconds * double(state.iterations()) / wall;
}
BENCHMARK(BM_ScriptedFight)->Unit(benchmark::kMillisecond);

void BM_RushLanding(benchmark::State& state) {
    prepareBattle(5);
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    engine::Random& random = GameDataManager::GetInstance()->GetRandom();
    std::vector<engine::Vec2> open;
    engine::Size tiles = map->GetMapSize();
    engine::Size tile = map->GetTileSize();
    for (int x = 0; x < int(tiles.width); ++x) {
        for (int y = 0; y < int(tiles.height); ++y) {
            if (map->IsWalkable({float(x), float(y)})) {
                open.push_back({(x + 0.5f) * tile.width, (y + 0.5f) * tile.height});
            }
        }
    }
    auto caster = soldier(open.front(), open.front(), 0);
    auto rush = std::make_shared<SuddenStrike>(caster.get(), 1012,
                                               *SkillInfoManager::GetInstance()->GetInfo(1012));
    int64_t searches = 0;
    int most = 0;
    for (auto _ : state) {
        caster->setPosition(open[random.nextInt(0, int(open.size()) - 1)]);
        engine::Vec2 enemy = open[random.nextInt(0, int(open.size()) - 1)];
        benchmark::DoNotOptimize(rush->GetAttackPos(enemy, SuddenStrike::kLandingRadius));
        searches += rush->GetPathSearches();
        most = std::max(most, rush->GetPathSearches());
    }
    state.counters["searches"] = double(searches) / double(state.iterations());
    state.counters["most"] = most;
}
BENCHMARK(BM_RushLanding)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
