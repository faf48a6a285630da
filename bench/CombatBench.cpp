// The cost of one simulation tick at a heavy battle: every unit slot taken by two armies locked
// in combat and every projectile slot in flight. Input and the frame are left out.
#include <benchmark/benchmark.h>

#include <memory>

#include "shell/Game.h"

namespace {

// Armed types of both armies, ground and air, direct, homing, ballistic and instant weapons.
constexpr uint8_t ArmyTypes[] = {3, 4, 8, 9, 10, 11, 12, 13, 15, 17, 18, 22, 23};

std::unique_ptr<Game> HeavyBattle() {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    // Two armies facing each other across the middle of the map, 250 apart.
    int16_t placed = 0;
    for (int16_t k = 0; placed < MaxUnits && k < 2 * MaxUnits; ++k) {
        const uint8_t owner = k % 2 == 0 ? 2 : 3;
        const uint8_t type = ArmyTypes[(k / 2) % (sizeof ArmyTypes)];
        const UnitType& t = g->UnitTypes[type];
        const float x = 1000.0f + 25.0f * ((k / 2) % 20);
        const float y = (owner == 2 ? 1000.0f : 1250.0f) + 25.0f * ((k / 2) / 20);
        const Vector3 at{x, y, static_cast<float>(t.CruiseAltitude)};
        if (CreateUnit(*g, type, at, owner) != 0)
            ++placed;
    }
    // Everyone hunts the unit facing it in the other army.
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        Unit& u = g->Units[i];
        if (u.Active == 0)
            continue;
        u.Order = Hunting;
        u.Mode = ModeAttacking;
        const int16_t facing = static_cast<int16_t>(i % 2 == 1 ? i + 1 : i - 1);
        u.Target = facing >= 1 && facing <= MaxUnits && g->Units[facing].Active != 0 ? facing : i;
        u.Destination = g->Units[u.Target].Position;
    }
    // Every projectile slot in flight, each from a unit towards its target.
    const uint8_t weapons[] = {2, 3, 6, 7, 8, 9, 12, 13, 14, 15, 16};
    for (int16_t p = 0; p <= MaxProjectiles; ++p) {
        const int16_t shooter = static_cast<int16_t>(p % MaxUnits + 1);
        const Unit& u = g->Units[shooter];
        const uint8_t w = weapons[p % (sizeof weapons)];
        g->CurrentAttacker = shooter;
        const int16_t i = SpawnProjectile(*g, w, u.Position, Vector3{}, u.Target, 200);
        if (!g->WeaponTypes[w].Homing) {
            Vector3 v;
            AimProjectile(*g, shooter, i, v, 5, (p % 3) == 0);
            SetProjectileVelocity(*g, i, v);
        }
    }
    return g;
}

// The simulation steps of the tick, in their order, without the input and the frame.
void SimulationTick(Game& g) {
    UpdateCounters(g);
    ComputerPlayersStep(g);
    UpdateProjectiles(g);
    UpdateUnits(g);
    UpdateEffects(g);
    AgeMessages(g);
    RunOrders(g);
}

void BM_SimulationTickHeavyCombat(benchmark::State& state) {
    const std::unique_ptr<Game> battle = HeavyBattle();
    int units = 0;
    int projectiles = 0;
    for (const Unit& u : battle->Units)
        units += u.Active != 0 ? 1 : 0;
    for (const Projectile& p : battle->Projectiles)
        projectiles += p.Active ? 1 : 0;
    state.counters["units"] = units;
    state.counters["projectiles"] = projectiles;
    auto work = std::make_unique<Game>(*battle);
    for (auto _ : state) {
        state.PauseTiming();
        *work = *battle;  // every iteration starts from the same battle
        state.ResumeTiming();
        SimulationTick(*work);
        benchmark::DoNotOptimize(work->RandomSeed);
    }
}
BENCHMARK(BM_SimulationTickHeavyCombat)->Unit(benchmark::kMicrosecond);

}  // namespace
