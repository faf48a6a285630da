// Cost of the economy's heaviest per-tick steps: starting the front of a full construction queue
// and a computer player's decision over a full unit table.
#include <benchmark/benchmark.h>

#include <memory>

#include "shell/Game.h"
#include "shell/MainProcess.h"

namespace {

// A full queue: every start moves 999 waiting entries forward.
void StartFromFullQueue(benchmark::State& state) {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    Production& queue = g->ProductionQueues[2];
    for (auto _ : state) {
        state.PauseTiming();
        queue.Busy = false;
        queue.Queue.fill(3);
        queue.Queue[0] = 0;
        queue.QueueCount = MaxQueue;
        state.ResumeTiming();
        ProductionStep(*g, 2);
        benchmark::DoNotOptimize(queue.Queue.data());
    }
}
BENCHMARK(StartFromFullQueue);

// Every unit slot taken by the two computer players, both in attack mode.
void ComputerDecisionsFullTable(benchmark::State& state) {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    for (int i = 7; i <= MaxUnits; ++i) {
        const Vector3 at{1500, 1000, 0};
        CreateUnit(*g, PlasmaTank, at, static_cast<uint8_t>(2 + i % 2));
    }
    g->AIMode[2] = AIAttacking;
    g->AIMode[3] = AIAttacking;
    for (auto _ : state) {
        g->TickCount = 100;
        ComputerPlayersStep(*g);
        benchmark::DoNotOptimize(g->RoleCounts.data());
    }
}
BENCHMARK(ComputerDecisionsFullTable);

}  // namespace
