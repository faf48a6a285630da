// The cost of the end screen's statistics, read off the game after every tick, at the worst
// load: against the tick itself, timed side by side, tick after tick.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/GameStatistics.h"
#include "load/WorstLoad.h"
#include "raster/PixelCanvas.h"
#include "shell/Game.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A second of play from the worst load, over and over, the frame drawn on the pixel canvas, as
// the runner plays it: after each tick the statistics read the state, telling that tick's
// changes (units lost and built, shots ended, hits, credits spent) and taking a sample when one
// is due. The time reported is the reading's alone; the counter gives it as a share of the
// ticks it followed.
void StatisticsAfterWorstTick(benchmark::State& state) {
    constexpr int32_t Run = GameStatistics::TicksPerSecond;
    const std::unique_ptr<Game> load = WorstLoadGame();
    auto picture = std::make_unique<PixelCanvas>();
    auto work = std::make_unique<Game>(*load);
    auto watched = std::make_unique<GameStatistics>();
    double ticks = 0, reading = 0;
    int32_t n = Run;
    for (auto _ : state) {
        if (++n > Run) {
            *work = *load;
            work->Surface = picture.get();
            watched->Start(*work);
            n = 1;
        }
        const Clock::time_point start = Clock::now();
        RunTick(*work);
        const Clock::time_point ticked = Clock::now();
        watched->AfterTick(*work);
        const Clock::time_point read = Clock::now();
        benchmark::DoNotOptimize(watched.get());
        ticks += Seconds(start, ticked);
        reading += Seconds(ticked, read);
        state.SetIterationTime(Seconds(ticked, read));
    }
    state.counters["tick_ms"] = ticks / static_cast<double>(state.iterations()) * 1e3;
    state.counters["percent_of_tick"] = reading / ticks * 100;
}
// A fixed count of ticks: timed by the reading alone, the benchmark would otherwise run ticks
// for a hundred times the time it aims at.
BENCHMARK(StatisticsAfterWorstTick)
    ->UseManualTime()
    ->Iterations(100 * GameStatistics::TicksPerSecond)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
