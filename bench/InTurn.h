// Times two pieces of work in turn, each once per benchmark iteration, so that both meet the
// same machine conditions (on a shared machine the load shifts within a run). The ratios the
// benchmark programs report come from it.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <type_traits>

struct InTurn {
    double first = 0;   ///< seconds per iteration
    double second = 0;  ///< seconds per iteration
    double ratio() const { return second > 0 ? first / second : 0; }
};

/// Stands for "nothing to prepare" in timeInTurnPrepared.
struct NoPrepare {};

/// Runs `prepare` untimed before each pair: for work that must start from the same state each
/// time (the reported time leaves it out too).
template <typename Prepare, typename First, typename Second>
InTurn timeInTurnPrepared(benchmark::State& state, Prepare&& prepare, First&& first,
                          Second&& second) {
    using Clock = std::chrono::steady_clock;
    double a = 0, b = 0;
    for (auto _ : state) {
        if constexpr (!std::is_same_v<std::decay_t<Prepare>, NoPrepare>) {
            state.PauseTiming();
            prepare();
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        first();
        const auto t1 = Clock::now();
        second();
        const auto t2 = Clock::now();
        a += std::chrono::duration<double>(t1 - t0).count();
        b += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = std::max(1.0, double(state.iterations()));
    return {a / n, b / n};
}

template <typename First, typename Second>
InTurn timeInTurn(benchmark::State& state, First&& first, Second&& second) {
    return timeInTurnPrepared(state, NoPrepare{}, first, second);
}

/// The load of a shared machine shifts between runs: a figure meant to be judged is measured
/// in several repetitions and read from their median ("_median" lines).
inline void Steady(benchmark::internal::Benchmark* bench) {
    bench->Repetitions(5)->ReportAggregatesOnly(true);
}
