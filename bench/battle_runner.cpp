// The battle runner playing the shipped campaign mission 1000 headless, from its loading scene
// to its result, with the automatic player at 60 frames a second:
// - "battle_fps": battle frames simulated per wall second;
// - "x_real_time": battle seconds per wall second (goal at least 200);
// - "peak_rss_mb": the process's peak memory (goal at most 150 MB).
// The login against the in-process local server and the loading are outside the timed part.
#include "BattleRunner.h"

#include "engine/platform/Log.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

void BM_RunnerMission(benchmark::State& state) {
    engine::log::setLevel(engine::LogLevel::Error);
    double battleSeconds = 0;
    double wallSeconds = 0;
    double frames = 0;
    for (auto _ : state) {
        runner::Options options;
        options.missionId = 1000;
        options.seed = 1;
        const runner::Result result = runner::RunBattle(options);
        if (result.result == "error" || result.result == "refused") {
            state.SkipWithError(result.reason.c_str());
            return;
        }
        state.SetIterationTime(result.realSeconds);
        battleSeconds += result.battleTime;
        wallSeconds += result.realSeconds;
        frames += double(result.frames);
    }
    state.counters["battle_fps"] = frames / wallSeconds;
    state.counters["x_real_time"] = battleSeconds / wallSeconds;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_RunnerMission)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
