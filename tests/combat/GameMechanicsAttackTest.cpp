// Attack and firing: reload rhythm, twin guns, shot costs, bomb runs, instant hits and aiming.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "combat/CombatFixture.h"

using namespace combat_test;

namespace {

constexpr uint8_t Shooter = PlasmaTank;
constexpr uint8_t Dummy = ReaverTank;
constexpr uint8_t Bomber = Deathblast;

// A shooter in slot 1 attacking a still dummy in slot 2, 100 ahead on its heading 0. Kept
// off the view so that trails and messages draw no random numbers.
struct Duel {
    std::unique_ptr<Game> g = NewBattlefield();
    UnitType& shooter = PlainType(*g, Shooter, LocomotionGround);
    Duel(WeaponIndex weapon, int16_t range = 220) {
        PlainType(*g, Dummy, LocomotionGround);
        shooter.Weapon = weapon;
        shooter.Range = range;
        shooter.ReloadTime = 45;
        shooter.GroundUnit = true;
        Unit& u = PlaceUnit(*g, 1, Shooter, 1, {-1000, -1000, 0});
        u.Mode = ModeAttacking;
        u.Target = 2;
        PlaceUnit(*g, 2, Dummy, 2, {-900, -1000, 0});
    }
    Unit& unit() { return g->Units[1]; }
    Unit& target() { return g->Units[2]; }
    // Ticks on which the shooter fired during n ticks of projectiles and units.
    std::vector<int> FiringTicks(int n) {
        std::vector<int> ticks;
        for (int tick = 1; tick <= n; ++tick) {
            UpdateProjectiles(*g);
            UpdateUnits(*g);
            if (unit().ReloadTimer + 1 == ReloadAfterShot())
                ticks.push_back(tick);
        }
        return ticks;
    }
    int ReloadAfterShot() {
        return static_cast<int>(std::nearbyint(unit().ReloadFactor / 10.0f * 45));
    }
};

// Unit 1: a bomber of player 1 holding up to four bombs and reloading in 10 ticks, at `at` with
// unit 2 as its target (a dummy, which the caller places).
Unit& PlaceBomber(Game& g, Vector3 at, int32_t order, uint8_t bombs) {
    UnitType& t = PlainType(g, Bomber, LocomotionAir);
    t.Bomber = true;
    t.Weapon = DeathblastBomb;
    t.BombLoad = 4;
    t.ReloadTime = 10;
    PlainType(g, Dummy, LocomotionGround);
    Unit& u = PlaceUnit(g, 1, Bomber, 1, at);
    u.Mode = ModeAttacking;
    u.Target = 2;
    u.Order = order;
    u.Bombs = bombs;
    return u;
}

}  // namespace

TEST(Attack, ReloadSetsTheRhythmOfFireAndVeteransFireFaster) {
    struct Case {
        int32_t experience;
        int32_t level;
        int16_t reloadFactor;
        std::vector<int> ticks;
    };
    // Reload time 45: every 45 ticks at level 0, every 18 for a veteran of level 3.
    const Case cases[] = {{0, 0, 10, {1, 46, 91}}, {6000, 3, 4, {1, 19, 37, 55, 73, 91}}};
    for (const Case& c : cases) {
        Duel d(PlasmaWeapon);
        d.unit().Experience = c.experience;
        d.unit().Level = c.level;
        d.unit().ReloadFactor = c.reloadFactor;
        EXPECT_EQ(d.FiringTicks(100), c.ticks) << c.reloadFactor;
        EXPECT_LT(d.target().HitPoints, 30000);
    }
}

TEST(Attack, NoShotOutOfRangeOutOfArcAtADeadTargetOrWhileAirborne) {
    struct Case {
        const char* name;
        void (*setUp)(Duel&);
    };
    const Case cases[] = {
        {"range is strict", [](Duel& d) { d.shooter.Range = 100; }},
        {"outside the arc",
         [](Duel& d) {
             d.shooter.FiringArc = 10;
             d.unit().Heading = 90;
         }},
        {"target destroyed", [](Duel& d) { d.target().Active = 0; }},
        {"ground unit in the air", [](Duel& d) { d.unit().Position.z = 5; }},
        {"reloading", [](Duel& d) { d.unit().ReloadTimer = 3; }},
    };
    for (const Case& c : cases) {
        Duel d(PlasmaWeapon);
        c.setUp(d);
        AttackStep(*d.g, 1);
        EXPECT_EQ(CountActiveProjectiles(*d.g), 0) << c.name;
    }
}

TEST(Attack, TwinGunsFireTwoShotsSixteenApartEachAimedOnItsOwn) {
    Duel d(FirestormWeapon);
    d.shooter.TwinShot = true;
    d.shooter.SpreadBase = 10;  // each component within 10 % of its aimed value
    d.unit().Heading = 0;
    Fire(*d.g, 1);
    ASSERT_EQ(CountActiveProjectiles(*d.g), 2);
    const Projectile& left = d.g->Projectiles[0];
    const Projectile& right = d.g->Projectiles[1];
    EXPECT_NEAR(left.Position.x, -1000, 1e-3f);
    EXPECT_NEAR(left.Position.y, -1008, 1e-3f);
    EXPECT_NEAR(right.Position.y, -992, 1e-3f);
    // Each flies from its own muzzle towards the target, with its own spread.
    EXPECT_GT(left.Velocity.y, 0);
    EXPECT_LT(right.Velocity.y, 0);
    EXPECT_NE(std::fabs(left.Velocity.y), std::fabs(right.Velocity.y));
    for (const Projectile& p : {left, right}) {
        EXPECT_EQ(p.Attacker, 1);
        EXPECT_EQ(p.Target, 2);
        EXPECT_NEAR(std::fabs(p.Velocity.x) + std::fabs(p.Velocity.y) + std::fabs(p.Velocity.z), 25,
                    2.51f);
    }
}

TEST(Attack, ShotCostIsPaidOrTheShotRefusedButTheUnitIsRevealedEitherWay) {
    struct Case {
        float credits;
        bool fires;
        float creditsAfter;
    };
    const Case cases[] = {{3, false, 3}, {4, true, 0}, {10, true, 6}};
    for (const Case& c : cases) {
        Duel d(PlasmaWeapon);
        d.shooter.ShotCost = 4;
        d.g->Players[1].Credits = c.credits;
        d.unit().CloakWanted = true;
        d.unit().Cloaked = true;
        // The order executor refills an empty bomb bay on every fired event, so the bay shows
        // whether it heard of the attempt.
        d.shooter.BombLoad = 2;
        d.unit().Bombs = 0;
        Fire(*d.g, 1);
        EXPECT_EQ(CountActiveProjectiles(*d.g), c.fires ? 1 : 0) << c.credits;
        EXPECT_FLOAT_EQ(d.g->Players[1].Credits, c.creditsAfter) << c.credits;
        EXPECT_EQ(d.unit().ReloadTimer, c.fires ? 45 : 0) << c.credits;
        EXPECT_FALSE(d.unit().Cloaked) << c.credits;
        EXPECT_TRUE(d.unit().CloakWanted) << c.credits;
        EXPECT_EQ(d.unit().CloakBlockTimer, 65) << c.credits;
        EXPECT_EQ(d.unit().Bombs, 2) << c.credits;
    }
}

TEST(Attack, BomberReleasesAtEveryReloadOnlyOnItsRunOrWithAnOpenedBay) {
    struct Case {
        int32_t order;
        uint8_t bombs;
        bool releases;
    };
    const Case cases[] = {{14, 4, true}, {14, 2, true}, {13, 4, false}, {13, 3, true}};
    for (const Case& c : cases) {
        auto g = NewBattlefield();
        Unit& u = PlaceBomber(*g, {-1000, -1000, 100}, c.order, c.bombs);
        u.Velocity = {2, 1, 0};
        PlaceUnit(*g, 2, Dummy, 2, {-2000, -2000, 0});  // far out of range: bombs ignore it
        AttackStep(*g, 1);
        ASSERT_EQ(CountActiveProjectiles(*g), c.releases ? 1 : 0) << c.order << " " << int(c.bombs);
        if (!c.releases)
            continue;
        EXPECT_EQ(u.Bombs, c.bombs - 1);
        EXPECT_EQ(u.ReloadTimer, 10);
        EXPECT_FLOAT_EQ(g->Projectiles[0].Velocity.x, 2);  // the bomb keeps the bomber's motion
        EXPECT_FLOAT_EQ(g->Projectiles[0].Velocity.y, 1);
    }
}

TEST(Attack, BomberOnItsRunDropsOnEveryReload) {
    auto g = NewBattlefield();
    Unit& u = PlaceBomber(*g, {-3000, -3000, 100}, 14, 4);
    PlaceUnit(*g, 2, Dummy, 2, {-3000, -1000, 0});
    std::vector<int> drops;
    for (int tick = 1; tick <= 25; ++tick) {
        const uint8_t before = u.Bombs;
        UpdateUnits(*g);
        if (u.Bombs != before)
            drops.push_back(tick);
    }
    EXPECT_EQ(drops, (std::vector<int>{1, 11, 21}));
    EXPECT_EQ(CountActiveProjectiles(*g), 3);
}

TEST(Attack, InstantHitLandsAtOnceWithABeamAndHitsEveryoneInItsBlast) {
    Duel d(LightningWeapon);
    d.shooter.InstantHit = true;
    Fire(*d.g, 1);
    EXPECT_EQ(CountActiveProjectiles(*d.g), 0);
    EXPECT_EQ(d.target().HitPoints, 30000 - 30);
    const Beam& beam = d.g->Beams[0];
    ASSERT_TRUE(beam.Active);
    EXPECT_FLOAT_EQ(beam.From.x, -900);  // from the target back to the shooter
    EXPECT_FLOAT_EQ(beam.To.x, -1000);
    EXPECT_EQ(beam.Life, 10);
    EXPECT_FLOAT_EQ(beam.FadeStep, 0.1f);

    // A kill sends the shooter after the next enemy at once; the beam still starts at the kill.
    Duel kill(LightningWeapon);
    kill.shooter.InstantHit = true;
    kill.shooter.AttackDistance = 200;
    kill.unit().Order = Attacking;  // a lost target is replaced from nearby
    kill.target().HitPoints = 1;
    PlaceUnit(*kill.g, 3, Dummy, 2, {-1000, -900, 0});
    Fire(*kill.g, 1);
    EXPECT_EQ(kill.target().Active, 0);
    EXPECT_EQ(kill.unit().Target, 3);
    EXPECT_FLOAT_EQ(kill.g->Beams[0].From.x, -900);
    EXPECT_FLOAT_EQ(kill.g->Beams[0].From.y, -1000);

    // A blast weapon fired this way spares nobody near the target, the firer's own side included.
    Duel blast(HoverFortressWeapon);
    blast.shooter.InstantHit = true;
    PlaceUnit(*blast.g, 3, Dummy, 1, {-900, -950, 0});
    Fire(*blast.g, 1);
    EXPECT_LT(blast.target().HitPoints, 30000);
    EXPECT_LT(blast.g->Units[3].HitPoints, 30000);
}

TEST(Attack, AirBurstShotIsTimedToEndAtTheAimPoint) {
    // L1 distance 100 at speed 8: 12.5 ticks, rounded to even.
    Duel d(GyrocopterWeapon);
    d.unit().SpreadFactor = 0;
    Fire(*d.g, 1);
    const Projectile& p = d.g->Projectiles[0];
    EXPECT_EQ(p.TimeLeft, 12);
    EXPECT_NEAR(p.Velocity.x, 8, 1e-4f);
    EXPECT_NEAR(p.Velocity.y, 0, 1e-4f);
}

TEST(Attack, BallisticShotsOnBothArcsComeDownNearTheTarget) {
    for (bool highArc : {false, true}) {
        Duel d(LongbowWeapon, 2000);
        d.shooter.Artillery = highArc;
        d.target().Position = {-400, -1000, 0};  // 600 ahead
        Fire(*d.g, 1);
        Projectile& p = d.g->Projectiles[0];
        ASSERT_TRUE(p.Active);
        EXPECT_GT(p.Velocity.z, 0);
        int flight = 0;
        while (p.Active && flight < 1000) {
            UpdateProjectiles(*d.g);
            ++flight;
        }
        ASSERT_FALSE(p.Active);
        // Whole-degree launch angles and the spread put it within a few percent of the target.
        EXPECT_NEAR(p.Position.x, -400, 60) << highArc;
        EXPECT_NEAR(p.Position.y, -1000, 60) << highArc;
        if (highArc)
            EXPECT_GT(flight, 70);
        else
            EXPECT_LT(flight, 70);
    }
}

TEST(Attack, LeadingShotAimsAheadOfAMovingTarget) {
    Duel d(FirestormWeapon);
    d.shooter.LeadsTarget = true;
    d.unit().SpreadFactor = 0;
    Unit& t = d.target();
    t.Speed = 2;
    t.Velocity = {0, 2, 0};  // crossing towards +y
    t.EvasionFactor = 0;
    Fire(*d.g, 1);
    const Projectile& p = d.g->Projectiles[0];
    // The flight takes 100 / 25 = 4 ticks; the target moves 8 meanwhile.
    EXPECT_NEAR(p.Velocity.y / p.Velocity.x, 8.0f / 100.0f, 1e-4f);
}
