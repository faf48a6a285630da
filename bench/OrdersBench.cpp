// The order executor on a full battlefield: every unit slot taken, all hunting each other.
#include <benchmark/benchmark.h>

#include <memory>

#include "shell/Game.h"

namespace {

std::unique_ptr<Game> FullBattlefield() {
    auto g = std::make_unique<Game>();
    InitAngleTables(*g);
    InitWeaponTypes(*g);
    InitUnitTypes(*g);
    InitPlayers(*g);
    for (int i = 0; i < MaxUnits; ++i) {
        const float x = static_cast<float>(100 + (i % 20) * 140);
        const float y = static_cast<float>(100 + (i / 20) * 180);
        const int16_t u =
            CreateUnit(*g, PlasmaTank, Vector3{x, y, 0}, static_cast<uint8_t>(1 + i % 3));
        g->Units[u].Order = Hunting;
    }
    return g;
}

// One second of play: every unit thinks once and searches the whole map.
void BM_RunOrdersOneSecond(benchmark::State& state) {
    auto g = FullBattlefield();
    for (auto _ : state) {
        for (int tick = 0; tick < 25; ++tick) {
            g->TickCount = static_cast<int16_t>(tick);
            RunOrders(*g);
        }
        benchmark::DoNotOptimize(g->Units[1].Destination);
    }
}
BENCHMARK(BM_RunOrdersOneSecond);

// A group order into a zone full of enemies, as a right click with every unit selected.
void BM_OrderToZone(benchmark::State& state) {
    auto g = FullBattlefield();
    for (int16_t i = 1; i <= MaxUnits; ++i)
        g->Units[i].Selected = g->Units[i].Owner == 1;
    for (auto _ : state) {
        Zone zone{Vector3{1500, 1500, 0}, 1500};
        OrderToZone(*g, zone, 1, false);
        benchmark::DoNotOptimize(g->TargetCounts);
    }
}
BENCHMARK(BM_OrderToZone);

}  // namespace
