// The headline figures: whole ticks at the worst load (frame on the real drawing surface and on
// none), the worst frame alone, a tick at the opening, and a long scripted game run headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/ScriptedInput.h"
#include "load/BusyPlayer.h"
#include "load/WorstLoad.h"
#include "raster/PixelCanvas.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

namespace {

constexpr int32_t HeadlessTicks = 24000;  // ten minutes of play

// Every iteration runs one tick from the same state, so the load does not wear off.
void TickFrom(benchmark::State& state, const Game& start, Canvas& surface) {
    auto work = std::make_unique<Game>(start);
    work->Surface = &surface;
    for (auto _ : state) {
        state.PauseTiming();
        *work = start;
        work->Surface = &surface;
        state.ResumeTiming();
        RunTick(*work);
        benchmark::DoNotOptimize(work->RandomSeed);
    }
}

void WorstTickPixelCanvas(benchmark::State& state) {
    const std::unique_ptr<Game> load = WorstLoadGame();
    auto picture = std::make_unique<PixelCanvas>();
    TickFrom(state, *load, *picture);
}
BENCHMARK(WorstTickPixelCanvas)->Unit(benchmark::kMillisecond);

void WorstTickNullCanvas(benchmark::State& state) {
    const std::unique_ptr<Game> load = WorstLoadGame();
    NullCanvas blank;
    TickFrom(state, *load, blank);
}
BENCHMARK(WorstTickNullCanvas)->Unit(benchmark::kMillisecond);

// The frame does not change what it draws, so it can be drawn again and again.
void WorstFramePixelCanvas(benchmark::State& state) {
    const std::unique_ptr<Game> g = WorstLoadGame();
    auto picture = std::make_unique<PixelCanvas>();
    g->Surface = picture.get();
    for (auto _ : state) {
        DrawFrame(*g);
        benchmark::DoNotOptimize(picture->Pixels());
    }
}
BENCHMARK(WorstFramePixelCanvas)->Unit(benchmark::kMillisecond);

void OpeningTickPixelCanvas(benchmark::State& state) {
    auto start = std::make_unique<Game>();
    StartUp(*start);
    auto picture = std::make_unique<PixelCanvas>();
    TickFrom(state, *start, *picture);
}
BENCHMARK(OpeningTickPixelCanvas)->Unit(benchmark::kMillisecond);

// Ten minutes of a game with a busy human player and both computer players, without a picture,
// as the headless runner plays it.
void HeadlessScriptedGame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>();
        InputScript script;
        ScriptedInput devices(script, g->Tick);
        NullCanvas blank;
        g->Surface = &blank;
        g->Devices = &devices;
        StartUp(*g);
        script = BusyPlayerScript(*g, HeadlessTicks);
        state.ResumeTiming();
        for (int32_t i = 0; i < HeadlessTicks && !g->Quitting; ++i)
            RunTick(*g);
        benchmark::DoNotOptimize(g->RandomSeed);
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["ticks"] = HeadlessTicks;
    state.counters["ticks_per_s"] =
        benchmark::Counter(HeadlessTicks, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(HeadlessScriptedGame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
