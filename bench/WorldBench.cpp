// Cost of the world's per-tick work with its tables full, and of a unit's whole lifecycle.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <memory>

#include "WorldFixture.h"
#include "shell/Game.h"

namespace {

// Every spark, ring, beam and debris slot in use, kept alive across iterations.
void UpdateEffectsFull(benchmark::State& state) {
    auto g = MakeWorld();
    const Vector3 at{400, 500, 100};
    for (auto _ : state) {
        state.PauseTiming();
        for (Spark& s : g->Sparks)
            s = {at, {0.1f, 0.1f, 0}, 0xFFFFFF, 0x010101, 200, false, true};
        for (int i = 0; i <= std::max({MaxRings, MaxBeams, MaxDebris}); ++i) {
            SpawnRing(*g, at, 2.0f, 0xFFFFFF, 20);
            SpawnBeam(*g, at, Vector3{500, 500, 0}, 0xFFFFFF, 0.05f, 20);
            SpawnDebris(*g, Vector3{400, 500, 200}, 4, 10, 0x808080);
        }
        state.ResumeTiming();
        UpdateEffects(*g);
    }
}
BENCHMARK(UpdateEffectsFull);

// A tank built and blown up: sparks, quark pieces, debris, references and squads.
void CreateAndDestroyUnit(benchmark::State& state) {
    auto g = MakeWorld();
    for (auto _ : state) {
        const int16_t u = CreateUnit(*g, PlasmaTank, Vector3{400, 500, 0}, 2);
        AutoAssignSquad(*g, u);
        DestroyUnit(*g, u);
        benchmark::DoNotOptimize(g->QuarkPieces[0].Amount);
    }
}
BENCHMARK(CreateAndDestroyUnit);

void MoveQuarkPiecesFull(benchmark::State& state) {
    auto g = MakeWorld();
    for (int i = 0; i <= MaxQuarkPieces; ++i)
        SpawnQuarkPiece(*g, Vector3{1000, 1000, 50}, 100, 4);
    for (auto _ : state)
        MoveQuarkPieces(*g);
}
BENCHMARK(MoveQuarkPiecesFull);

}  // namespace
