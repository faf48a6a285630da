// The cost of the end screen's statistics, read off the game after every tick, at the worst
// load: against the worst tick itself, whose share it reports beside its own time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

#include "app/GameStatistics.h"
#include "load/WorstLoad.h"
#include "raster/PixelCanvas.h"
#include "shell/Game.h"

namespace {

// The median of a few worst ticks on the pixel canvas, in nanoseconds.
double WorstTickNanoseconds(const Game& start, Canvas& picture) {
    std::array<double, 15> times{};
    auto work = std::make_unique<Game>(start);
    for (double& time : times) {
        *work = start;
        work->Surface = &picture;
        const auto begin = std::chrono::steady_clock::now();
        RunTick(*work);
        time = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin)
                   .count();
        benchmark::DoNotOptimize(work->RandomSeed);
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// The statistics read the state after each tick of a second of play from the worst load, as
// the runner does, right after the tick: every iteration tells one tick's changes (units lost
// and built, shots ended, hits, credits spent) and takes a sample when one is due. Only the
// reading is timed.
void StatisticsAfterWorstTick(benchmark::State& state) {
    constexpr int32_t Run = GameStatistics::TicksPerSecond;
    const std::unique_ptr<Game> load = WorstLoadGame();
    auto picture = std::make_unique<PixelCanvas>();
    const double tick = WorstTickNanoseconds(*load, *picture);

    auto work = std::make_unique<Game>(*load);
    auto watched = std::make_unique<GameStatistics>();
    int32_t n = Run;
    for (auto _ : state) {
        if (++n > Run) {
            *work = *load;
            work->Surface = picture.get();
            watched->Start(*work);
            n = 1;
        }
        RunTick(*work);
        const auto begin = std::chrono::steady_clock::now();
        watched->AfterTick(*work);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(watched.get());
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    state.counters["worst_tick_ms"] = tick / 1e6;
    // The time of an iteration over the worst tick's, in per cent: 1 / (n * value / seconds).
    state.counters["percent_of_worst_tick"] = benchmark::Counter(
        tick / 1e11, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(StatisticsAfterWorstTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
