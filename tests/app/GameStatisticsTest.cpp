/*
 * Checks the figures kept about a game: units built and lost, who destroyed them, credits earned
 * and spent, and samples taken over time. All but the last test use a WatchedGame; those that
 * stage a loss change its Game directly and call Seen before they read the totals. The order
 * matters there: one Seen takes in the units placed by hand, then comes the harm, and the next
 * Seen takes in what changed. The last test drives a GameStatistics itself through a long battle
 * and checks that its sums balance.
 */
#include "app/GameStatistics.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "WorldFixture.h"
#include "app/WatchedGame.h"
#include "interface/FakeInputDevices.h"
#include "load/WorstLoad.h"
#include "math/Numeric.h"
#include "shell/Game.h"

namespace {

TEST(GameStatistics, TheOpeningIsTheFirstSampleAndNothingBuilt) {
    WatchedGame w;
    // The opening counts as a sample in its own right, before a single tick has run.
    ASSERT_EQ(w.stats->SampleCount(), 1);
    EXPECT_EQ(w.stats->SampleTick(0), 0);
    struct Row {
        uint8_t player;
        bool tookPart;
        int16_t structures, fighting;
    };
    // Three Cores, and Computer 2's three anti-air platforms.
    const Row rows[] = {
        {1, true, 1, 0}, {2, true, 1, 0}, {3, true, 1, 3}, {4, false, 0, 0}, {5, false, 0, 0}};
    for (const Row& r : rows) {
        const PlayerSample& s = w.stats->Sample(0, r.player);
        EXPECT_EQ(w.stats->TookPart(r.player), r.tookPart) << int{r.player};
        EXPECT_EQ(s.Alive[StructureUnit], r.structures) << int{r.player};
        EXPECT_EQ(s.Alive[FightingUnit], r.fighting) << int{r.player};
        // A total equal to these two kinds leaves no room for a harvester or an aircraft at the
        // opening.
        EXPECT_EQ(s.Units(), r.structures + r.fighting) << int{r.player};
        EXPECT_EQ(s.Credits, r.tookPart ? 2000.0f : 0.0f) << int{r.player};
        EXPECT_EQ(s.TechLevel, r.tookPart ? 1 : 0) << int{r.player};
        EXPECT_EQ(w.Totals(r.player).Built, 0) << int{r.player};
    }
}

TEST(GameStatistics, KindsOfUnit) {
    WatchedGame w;
    struct Row {
        uint8_t type;
        UnitKind kind;
    };
    // A Turret Module and a Turret count as the same kind, while a Scavenger has a kind of its
    // own, apart from the fighting units.
    const Row rows[] = {
        {Core, StructureUnit},       {TurretModule, StructureUnit}, {Turret, StructureUnit},
        {Scavenger, HarvesterUnit},  {PlasmaTank, FightingUnit},    {Lightning, FightingUnit},
        {Firestorm, FightingUnit},   {Troops, FightingUnit},        {Gyrocopter, AircraftUnit},
        {Interceptor, AircraftUnit}, {HoverFortress, AircraftUnit}};
    for (const Row& r : rows)
        EXPECT_EQ(KindOfUnit(*w.g, r.type), r.kind) << int{r.type};
}

TEST(GameStatistics, AUnitOrderedIsBuiltAndPaidForAndTheTechLevelSampled) {
    WatchedGame w;
    OrderUnit(*w.g, Kelvorn, PlasmaTank);
    // Set after the opening sample was taken, so the sample at tick 40 is the first that can show
    // level 4.
    w.g->Players[Kelvorn].TechLevel = 4;
    for (int i = 0; i < 120; ++i)
        w.Tick();
    EXPECT_EQ(w.Totals(Kelvorn).Built, 1);
    EXPECT_EQ(RoundLong(w.Totals(Kelvorn).Spent), w.g->UnitTypes[PlasmaTank].Cost);
    EXPECT_EQ(w.Totals(Kelvorn).Lost, 0);
    EXPECT_EQ(w.stats->Now(*w.g, Kelvorn).Alive[FightingUnit], 1);
    EXPECT_EQ(w.stats->Now(*w.g, Kelvorn).Credits, w.g->Players[Kelvorn].Credits);
    // A sample every second: ticks 0, 40, 80, 120; the tank is paid 2 credits a tick.
    ASSERT_EQ(w.stats->SampleCount(), 4);
    EXPECT_EQ(w.stats->SampleTick(3), 120);
    EXPECT_EQ(w.stats->Sample(1, Kelvorn).TechLevel, 4);
    EXPECT_EQ(RoundLong(w.stats->Sample(1, Kelvorn).Credits), 2000 - 80);
    // The tank is still being paid for at tick 40 and on the field by tick 120: a sample keeps
    // what was true at its own tick, unlike Now, which is given the game as it stands.
    EXPECT_EQ(w.stats->Sample(1, Kelvorn).Alive[FightingUnit], 0);
    EXPECT_EQ(w.stats->Sample(3, Kelvorn).Alive[FightingUnit], 1);
}

// A Scavenger goes harvesting by itself; what it unloads at the Core is all that comes in.
TEST(GameStatistics, QuarksHarvestedAndCreditsEarnedAtTheCore) {
    WatchedGame w;
    OrderUnit(*w.g, Kelvorn, Scavenger);
    float cameIn = 0;
    for (int i = 0; i < 3000; ++i) {
        const float before = w.g->Players[Kelvorn].Credits;
        w.Tick();
        // Only rises are added up: a tick that goes from 2000 to 1998 while the Scavenger is being
        // paid for adds 0, and one that goes from 1990 to 2015 adds 25.
        cameIn += std::max(0.0f, w.g->Players[Kelvorn].Credits - before);
    }
    const PlayerTotals& t = w.Totals(Kelvorn);
    // Without a first unloading the comparisons below would hold with nothing but zeros on the
    // earnings side.
    ASSERT_GT(t.Earned, 0);
    EXPECT_EQ(t.Earned, RoundLong(cameIn));
    int32_t held = 0;
    for (const Unit& u : w.g->Units)
        held += u.Active != 0 && u.Owner == Kelvorn ? u.Cargo : 0;
    // What was harvested is either unloaded or still in a hold: with 500 harvested and 400 earned,
    // 100 must be found as cargo.
    EXPECT_EQ(t.Harvested, t.Earned + held);
    EXPECT_EQ(RoundLong(t.Spent), w.g->UnitTypes[Scavenger].Cost);
    EXPECT_EQ(w.stats->Now(*w.g, Kelvorn).Alive[HarvesterUnit], 1);
}

// Kelvorn's Plasma Tank is destroyed beside Computer 1's Reaver Tank; the rows say how, and
// whose the state tells it was.
TEST(GameStatistics, WhoseUnitDestroyedWhose) {
    // The loop below places victim and attacker and has them seen before the function runs; by is
    // the player who must be told as the destroyer.
    struct Row {
        const char* what;
        std::function<void(WatchedGame&, Unit& victim, Unit& attacker)> how;
        uint8_t by;
    };
    const Row rows[] = {
        {"hit by a unit attacking it",
         [](WatchedGame& w, Unit& victim, Unit& attacker) {
             attacker.Mode = ModeAttacking;
             attacker.Target = w.IndexOf(victim);
             DamageUnit(*w.g, w.IndexOf(victim), 30000, 0, 0, false, w.IndexOf(attacker));
         },
         Computer1},
        {"hit by a shell whose shooter has moved on",
         [](WatchedGame& w, Unit& victim, Unit& attacker) {
             // SpawnProjectile is given no shooter among its arguments, so the attacker is named
             // here first. Its Mode and Target are left alone, so nothing but the shell leads back
             // to Computer 1.
             w.g->CurrentAttacker = w.IndexOf(attacker);
             const int16_t k = SpawnProjectile(*w.g, PlasmaWeapon, victim.Position, Vector3{},
                                               w.IndexOf(victim), 50);
             // The shell is seen in flight before it goes off. The victim is then left with a
             // single hit point, so that the blast is sure to destroy it.
             w.Seen();
             victim.HitPoints = 1;
             Detonate(*w.g, k);
         },
         Computer1},
        {"caught in the blast of a shell aimed at another",
         [](WatchedGame& w, Unit& victim, Unit& attacker) {
             w.g->CurrentAttacker = w.IndexOf(attacker);
             // The shell's target is unit 1, not the victim, which is hit only because it stands
             // where the shell goes off.
             const int16_t k =
                 SpawnProjectile(*w.g, LongbowWeapon, victim.Position, Vector3{1, 0, -3}, 1, 50);
             w.Seen();
             victim.HitPoints = 1;
             Detonate(*w.g, k);
         },
         Computer1},
        {"hit by its own side",
         [](WatchedGame& w, Unit& victim, Unit&) {
             Unit& friendly = w.Add(Longbow, Kelvorn, 700, 800);
             w.Seen();
             friendly.Mode = ModeAttacking;
             friendly.Target = w.IndexOf(victim);
             DamageUnit(*w.g, w.IndexOf(victim), 30000, 0, 0, false, w.IndexOf(friendly));
         },
         Kelvorn},
        {"self-destructed",
         [](WatchedGame& w, Unit& victim, Unit&) { DestroyUnit(*w.g, w.IndexOf(victim)); },
         GameStatistics::UnknownPlayer},
    };
    for (const Row& r : rows) {
        WatchedGame w;
        Unit& victim = w.Add(PlasmaTank, Kelvorn, 800, 800);
        Unit& attacker = w.Add(ReaverTank, Computer1, 850, 800);
        w.Seen();
        r.how(w, victim, attacker);
        w.Seen();
        EXPECT_EQ(w.Totals(Kelvorn).Lost, 1) << r.what;
        EXPECT_EQ(w.stats->DestroyedBy(r.by, Kelvorn), 1) << r.what;
        EXPECT_EQ(w.Totals(Computer1).Destroyed, r.by == Computer1 ? 1 : 0) << r.what;
        // A unit destroyed by its own side is found under DestroyedBy for Kelvorn against Kelvorn,
        // but does not raise Kelvorn's Destroyed.
        EXPECT_EQ(w.Totals(Kelvorn).Destroyed, 0) << r.what;
        EXPECT_EQ(w.Totals(Computer1).Lost, 0) << r.what;
        // In the row where its own side fires, the Longbow added there survives, which leaves
        // Kelvorn one fighting unit.
        EXPECT_EQ(w.stats->Now(*w.g, Kelvorn).Alive[FightingUnit], r.by == Kelvorn ? 1 : 0)
            << r.what;
    }
}

TEST(GameStatistics, ADefeatedPlayersUnitsFallToWhoeverDestroyedItsCore) {
    WatchedGame w;
    Unit& attacker = w.Add(PlasmaTank, Kelvorn, 1400, 1500);
    w.Seen();
    const int16_t core = w.g->Players[Computer2].CoreUnit;
    attacker.Mode = ModeAttacking;
    attacker.Target = core;
    DamageUnit(*w.g, core, 30000, 0, 0, false, w.IndexOf(attacker));
    // The defeat is settled inside DamageUnit, so the single Seen that follows takes in the loss
    // of the Core and of the platforms together.
    ASSERT_FALSE(w.g->Players[Computer2].InGame);
    w.Seen();
    EXPECT_EQ(w.stats->DefeatedAt(Computer2), w.g->Tick);
    // A player who has not been defeated reads 0.
    EXPECT_EQ(w.stats->DefeatedAt(Kelvorn), 0);
    // The Core and the three anti-air platforms.
    EXPECT_EQ(w.Totals(Computer2).Lost, 4);
    EXPECT_EQ(w.stats->DestroyedBy(Kelvorn, Computer2), 4);
    EXPECT_EQ(w.Totals(Kelvorn).Destroyed, 4);
    EXPECT_EQ(w.stats->Now(*w.g, Computer2).Units(), 0);
    // Its purse emptied by the defeat bought nothing.
    EXPECT_EQ(w.Totals(Computer2).Spent, 0);
}

TEST(GameStatistics, AnAircraftShotDownIsLostOnceWhenItStartsToFall) {
    WatchedGame w;
    Unit& plane = w.Add(Interceptor, Computer1, 900, 900);
    Unit& gun = w.Add(Firestorm, Kelvorn, 950, 900);
    w.Seen();
    ASSERT_EQ(w.stats->Now(*w.g, Computer1).Alive[AircraftUnit], 1);
    gun.Mode = ModeAttacking;
    gun.Target = w.IndexOf(plane);
    // No critical (factor 0); the crash draw below 0.8 sends it down burning.
    w.g->RandomSeed = SeedGiving(0.5, 2);
    DamageUnit(*w.g, w.IndexOf(plane), static_cast<int16_t>(plane.HitPoints + 10), 0, 0, false,
               w.IndexOf(gun));
    ASSERT_TRUE(plane.Falling);
    w.Seen();
    EXPECT_EQ(w.Totals(Computer1).Lost, 1);
    EXPECT_EQ(w.Totals(Kelvorn).Destroyed, 1);
    // The falling aircraft still has its slot but no longer counts as alive.
    EXPECT_EQ(w.stats->Now(*w.g, Computer1).Alive[AircraftUnit], 0);
    // With the gun's target cleared and that seen, the aircraft is removed while nobody is
    // attacking it; the loss must not be counted again, nor its destroyer changed to an unknown
    // one.
    gun.Target = 0;
    w.Seen();
    DestroyUnit(*w.g, w.IndexOf(plane));  // it strikes the ground
    w.Seen();
    EXPECT_EQ(w.Totals(Computer1).Lost, 1);
    EXPECT_EQ(w.stats->DestroyedBy(Kelvorn, Computer1), 1);
    EXPECT_EQ(w.Totals(Kelvorn).Destroyed, 1);
}

// A slot freed in a tick may be taken again in that same tick: a new unit is told from the
// one before it, and a unit that changes much is still itself.
TEST(GameStatistics, ANewUnitInASlotFreedThatTickIsToldFromTheOldOne) {
    // Experience and hit points are given to the unit before the first Seen. The last field says
    // whether the change must be told as one unit lost and another built.
    struct Row {
        const char* what;
        uint8_t type;
        int32_t experience;
        int16_t hitPoints;  // 0: in full health
        std::function<void(WatchedGame&, Unit& unit)> how;
        bool replaced;
    };
    // The position is taken by value, so it still holds the old place after the tank is destroyed.
    // The assertion makes sure that the new tank really took the same slot, without which the row
    // would prove nothing.
    const auto replace = [](WatchedGame& w, Unit& tank, uint8_t owner, Vector3 at) {
        DestroyUnit(*w.g, w.IndexOf(tank));
        ASSERT_EQ(CreateUnit(*w.g, PlasmaTank, at, owner), w.IndexOf(tank));
    };
    // Each replacement leaves one clue: the place in the first row, then experience falling from
    // 500, hit points jumping from 100 to full health, and the owner. The last three rows change
    // type, place or hit points without a replacement.
    const Row rows[] = {
        {"built at the Core where a tank fell elsewhere", PlasmaTank, 0, 0,
         [&](WatchedGame& w, Unit& tank) {
             replace(w, tank, Kelvorn, w.g->Units[w.g->Players[Kelvorn].CoreUnit].Position);
         },
         true},
        {"a veteran replaced where it stood", PlasmaTank, 500, 0,
         [&](WatchedGame& w, Unit& tank) { replace(w, tank, Kelvorn, tank.Position); }, true},
        {"a wounded tank replaced where it stood", PlasmaTank, 0, 100,
         [&](WatchedGame& w, Unit& tank) { replace(w, tank, Kelvorn, tank.Position); }, true},
        {"another player's, where it stood", PlasmaTank, 0, 0,
         [&](WatchedGame& w, Unit& tank) { replace(w, tank, Computer1, tank.Position); }, true},
        {"deployed: another type, the same unit", TurretModule, 0, 100,
         [](WatchedGame& w, Unit& module) { DeployUnit(*w.g, w.IndexOf(module)); }, false},
        {"thrown far by a blast", PlasmaTank, 0, 0,
         [](WatchedGame&, Unit& tank) {
             // The tank moves by exactly its Push, 50 units in all for 40 and -30, so the jump is
             // explained and must not be taken for a new unit.
             tank.Push = Vector3{40, -30, 0};
             tank.Position.x += 40;
             tank.Position.y -= 30;
         },
         false},
        {"healed by its regeneration", PlasmaTank, 0, 100,
         [](WatchedGame& w, Unit& tank) {
             // One step of regeneration is a rise the same tank can make, unlike the return to
             // full health of the wounded tank that was replaced.
             tank.HitPoints =
                 static_cast<int16_t>(tank.HitPoints + w.g->UnitTypes[PlasmaTank].Regeneration);
         },
         false},
    };
    for (const Row& r : rows) {
        WatchedGame w;
        Unit& unit = w.Add(r.type, Kelvorn, 800, 800);
        unit.Experience = r.experience;
        if (r.hitPoints > 0)
            unit.HitPoints = r.hitPoints;
        w.Seen();
        // Taken after the first Seen, so the unit placed by hand does not disturb the difference.
        // Both players are added up because one row's new tank belongs to Computer 1.
        const int32_t built = w.Totals(Kelvorn).Built + w.Totals(Computer1).Built;
        r.how(w, unit);
        w.Seen();
        const int32_t builtNow = w.Totals(Kelvorn).Built + w.Totals(Computer1).Built;
        EXPECT_EQ(w.Totals(Kelvorn).Lost, r.replaced ? 1 : 0) << r.what;
        EXPECT_EQ(builtNow - built, r.replaced ? 1 : 0) << r.what;
    }
}

}  // namespace

// In the heaviest battle the tables allow, where slots are freed and taken again all the time,
// every unit gained and lost is told: what is on the field is what was there, and was built,
// less what was lost; and every loss is someone's or nobody's.
TEST(GameStatistics, EveryUnitOfABattleIsToldBuiltOrLost) {
    const std::unique_ptr<Game> g = WorstLoadGame();
    auto stats = std::make_unique<GameStatistics>();
    // Start comes before the first tick, so that the units already on the field are the base and
    // not counted as built.
    stats->Start(*g);
    // Indexed by player number, which starts at 1; entry 0 stays unused.
    std::array<int32_t, GameStatistics::MaxPlayers + 1> before{};
    for (uint8_t p = 1; p <= GameStatistics::MaxPlayers; ++p)
        before[p] = stats->Now(*g, p).Units();
    for (int i = 0; i < 1500; ++i) {
        RunTick(*g);
        stats->AfterTick(*g);
    }
    int32_t lost = 0, unknown = 0;
    for (uint8_t p = 1; p <= GameStatistics::MaxPlayers; ++p) {
        const PlayerTotals& t = stats->Totals(p);
        // For example, 100 units at the start, 40 built and 60 lost must leave 80. A replacement
        // missed in a reused slot would leave this sum intact, as it hides one loss and one build
        // alike.
        EXPECT_EQ(stats->Now(*g, p).Units(), before[p] + t.Built - t.Lost) << int{p};
        int32_t byAnyone = 0;
        // Starts at 0 although players start at 1, so that losses with no known destroyer are part
        // of the sum.
        for (uint8_t by = 0; by <= GameStatistics::MaxPlayers; ++by)
            byAnyone += stats->DestroyedBy(by, p);
        EXPECT_EQ(byAnyone, t.Lost) << int{p};
        lost += t.Lost;
        unknown += stats->DestroyedBy(GameStatistics::UnknownPlayer, p);
    }
    // Makes sure that there was a real battle, so that the share below means something: with 250
    // lost, at most 24 may be unknown.
    EXPECT_GT(lost, 100);
    // Nearly every loss in a battle is told as someone's doing, an enemy's or its own side's.
    EXPECT_LT(unknown, lost / 10);
}
