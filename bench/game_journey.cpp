// The whole game by touches (battle-runner --journey game): a new account through the forced
// tutorial, the campaign and the side modes' entries against the in-process local server,
// headless at a fixed frame step:
// - "x_real_time": game seconds per wall second (goal at least 200);
// - "game_seconds": the game time the journey takes.
// The whole journey is timed, logins and loading included.
#include "GameJourney.h"

#include "engine/platform/Log.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GameJourney(benchmark::State& state) {
    engine::log::setLevel(engine::LogLevel::Error);
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        runner::GameJourneyOptions options;
        options.seed = 1;
        const runner::GameJourneyResult result = runner::RunGameJourney(options);
        if (!result.ok) {
            state.SkipWithError(result.failedStep.c_str());
            return;
        }
        state.SetIterationTime(result.realSeconds);
        gameSeconds += result.gameSeconds;
        wallSeconds += result.realSeconds;
    }
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
    state.counters["game_seconds"] = gameSeconds / double(state.iterations());
}
BENCHMARK(BM_GameJourney)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
