// Projectiles in flight: homing, hits, dodges, ground strikes, expiry, blasts and the slot rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "combat/CombatFixture.h"
#include "math/PortableMath.h"

using namespace combat_test;

namespace {

// The weapons used here: Plasma homing, speed 18, direct, bursts at expiry; Turret homing, blast
// 40, shake 0; Lightning instant hit, no flash; Longbow ballistic, blast 100, shake 20;
// Gyrocopter direct fire, blast 20, bursts at expiry; Deathblast bomb speed 0, falls; Gauss
// direct fire, no blast, vanishes at expiry.
constexpr uint8_t NarrowBlast = 20;  // an unused slot, filled in as a blast of radius 1

struct Range {
    std::unique_ptr<Game> g = NewBattlefield();
    Range() {
        PlainType(*g, PlasmaTank, LocomotionGround);
        g->WeaponTypes[NarrowBlast] = g->WeaponTypes[TurretWeapon];
        g->WeaponTypes[NarrowBlast].BlastRadius = 1;
    }
    Game& operator*() { return *g; }
    Game* operator->() { return g.get(); }
};

}  // namespace

TEST(Projectiles, HomingShotReachesStillTargetOnSixthTick) {
    Range r;
    PlaceUnit(*r, 1, PlasmaTank, 2, {0, 0, 0});
    const int16_t p = SpawnProjectile(*r, PlasmaWeapon, {100, 0, 0}, {}, 1, 18);
    for (int tick = 1; tick <= 5; ++tick) {
        UpdateProjectiles(*r);
        ASSERT_TRUE(r->Projectiles[p].Active) << "tick " << tick;
    }
    EXPECT_FLOAT_EQ(r->Projectiles[p].Position.x, 10);  // m = 10 < 20 at the start of tick 6
    EXPECT_EQ(r->Units[1].HitPoints, 30000);
    NextDrawIs(*r, 0.5f);  // the dodge roll fails (a still target dodges below 0.1)
    UpdateProjectiles(*r);
    EXPECT_FALSE(r->Projectiles[p].Active);
    EXPECT_EQ(r->Units[1].HitPoints, 30000 - 30);
}

TEST(Projectiles, DodgeChanceFollowsSpeedAngleAndVeterancy) {
    struct Case {
        float targetSpeed;
        int16_t targetHeading;
        int16_t dodgeFactor;
        uint8_t weapon;
        float roll;
        bool missed;
    };
    // A shot along +x (heading 0). Crossing at 90 degrees with speed 2 and dodge factor 10
    // against speed 18: q = 2 * sqrt(90) / 54 * 10 / 10 + 0.1 = 0.4514.
    const Case cases[] = {
        {0, 0, 5, PlasmaWeapon, 0.09f, true},      // a still target dodges one shot in ten
        {0, 0, 5, PlasmaWeapon, 0.11f, false},     //
        {2, 90, 10, PlasmaWeapon, 0.45f, true},    // crossing the line of fire
        {2, 90, 10, PlasmaWeapon, 0.46f, false},   //
        {2, 180, 10, PlasmaWeapon, 0.11f, false},  // head-on counts as along the line
        {50, 90, 25, PlasmaWeapon, 0.89f, true},   // never more than nine in ten
        {50, 90, 25, PlasmaWeapon, 0.91f, false},  //
        {2, 90, 10, DeathblastBomb, 0.0f, false},  // a bomb has no speed to dodge
    };
    for (const Case& c : cases) {
        Range r;
        Unit& target = PlaceUnit(*r, 1, PlasmaTank, 2, {0, 0, 0});
        target.Speed = c.targetSpeed;
        target.Heading = c.targetHeading;
        target.DodgeFactor = c.dodgeFactor;
        const int16_t p = SpawnProjectile(*r, c.weapon, {-5, 0, 0}, {18, 0, 0}, 1, 10);
        NextDrawIs(*r, c.roll);
        EvadeRoll(*r, p);
        EXPECT_EQ(r->Projectiles[p].Missed, c.missed)
            << "speed " << c.targetSpeed << " heading " << c.targetHeading << " roll " << c.roll;
    }
}

TEST(Projectiles, MissedShotStillBurstsOnTheGroundWithFullDirectDamage) {
    Range r;
    PlaceUnit(*r, 1, PlasmaTank, 2, {0, 0, 0});
    // Dodged: it flies on, no longer homing, and is far from its target when it lands.
    const int16_t p = SpawnProjectile(*r, PlasmaWeapon, {500, 500, 1}, {0, 0, -2}, 1, 18);
    r->Projectiles[p].Missed = true;
    UpdateProjectiles(*r);
    EXPECT_FALSE(r->Projectiles[p].Active);
    EXPECT_EQ(r->Units[1].HitPoints, 30000 - 30);
}

TEST(Projectiles, HomingShotExactlyOnItsTargetDetonates) {
    Range r;
    PlaceUnit(*r, 1, PlasmaTank, 2, {200, 300, 0});
    const int16_t p = SpawnProjectile(*r, PlasmaWeapon, {200, 300, 0}, {}, 1, 18);
    UpdateProjectiles(*r);
    EXPECT_FALSE(r->Projectiles[p].Active);
    EXPECT_EQ(r->Units[1].HitPoints, 30000 - 30);
    EXPECT_TRUE(std::isfinite(r->Projectiles[p].Position.x));
}

TEST(Projectiles, EndOfLifeBurstsInTheAirOrVanishes) {
    struct Case {
        uint8_t weapon;
        bool bursts;
    };
    const Case cases[] = {
        {GyrocopterWeapon, true},  // non-homing, bursts at expiry: blast where its life ends
        {GaussWeapon, false},      // non-homing, vanishes
        {PlasmaWeapon, false},     // homing projectiles vanish whatever their weapon says
    };
    for (const Case& c : cases) {
        Range r;
        PlaceUnit(*r, 1, PlasmaTank, 2, {1000, 1000, 0});  // the target, far away
        PlaceUnit(*r, 2, PlasmaTank, 2, {100, 100, 50});   // a bystander under the burst
        const int16_t p = SpawnProjectile(*r, c.weapon, {100, 100, 50}, {}, 1, 1);
        r->Projectiles[p].Missed = true;  // keeps the homing one from steering away
        UpdateProjectiles(*r);
        EXPECT_FALSE(r->Projectiles[p].Active) << int(c.weapon);
        EXPECT_EQ(r->Units[1].HitPoints, 30000) << int(c.weapon);
        EXPECT_EQ(r->Units[2].HitPoints < 30000, c.bursts) << int(c.weapon);
    }
}

TEST(Projectiles, BlastFallsOffWithDistanceAndArmour) {
    // Radius 40 at 30 from the unit: f = 0.25; damage 100 against armour 15 leaves 10, then the
    // random factor 0.8..1.2.
    struct Case {
        float roll;
        int16_t damage;
    };
    const Case cases[] = {{0.0f, 8}, {0.5f, 10}, {0.9999999f, 12}};
    for (const Case& c : cases) {
        Range r;
        r->UnitTypes[PlasmaTank].Armour = 15;
        PlaceUnit(*r, 1, PlasmaTank, 2, {30, 0, 0});
        NextDrawIs(*r, c.roll);
        AreaDamage(*r, Zone{{0, 0, 0}, 40}, 100, 1, 0.0f, 0);
        EXPECT_EQ(30000 - r->Units[1].HitPoints, c.damage) << c.roll;
    }
}

TEST(Projectiles, BlastSparesNobodyInsideAndNobodyOutside) {
    Range r;
    PlaceUnit(*r, 1, PlasmaTank, 1, {0, 0, 0});    // the firer itself, at the centre
    PlaceUnit(*r, 2, PlasmaTank, 1, {20, 0, 0});   // a friend
    PlaceUnit(*r, 3, PlasmaTank, 2, {0, 20, 0});   // an enemy
    PlaceUnit(*r, 4, PlasmaTank, 2, {40, 0, 0});   // exactly on the rim: outside
    PlaceUnit(*r, 5, PlasmaTank, 2, {0, 0, 200});  // above the sphere
    AreaDamage(*r, Zone{{0, 0, 0}, 40}, 100, 1, 0.0f, 1);
    EXPECT_LT(r->Units[1].HitPoints, 30000);
    EXPECT_LT(r->Units[2].HitPoints, 30000);
    EXPECT_LT(r->Units[3].HitPoints, 30000);
    EXPECT_EQ(r->Units[4].HitPoints, 30000);
    EXPECT_EQ(r->Units[5].HitPoints, 30000);
    EXPECT_GT(30000 - r->Units[1].HitPoints, 30000 - r->Units[2].HitPoints);
}

TEST(Projectiles, BlastKeepsItsZoneWhenAKillSendsABomberHome) {
    Range r;
    PlaceUnit(*r, 1, PlasmaTank, 2, {0, 0, 0}).HitPoints = 1;  // dies in the blast
    Unit& bomber = PlaceUnit(*r, 2, PlasmaTank, 1, {-900, -900, 0});
    bomber.Mode = ModeAttacking;
    bomber.Target = 1;
    bomber.Order = PerformingAirstrike;  // on an air strike: losing its target sends it home
    PlaceUnit(*r, 3, PlasmaTank, 2, {20, 0, 0});
    PlaceUnit(*r, 4, PlasmaTank, 1, {2000, 2000, 0});  // its Core, far from the blast
    r->Players[1].CoreUnit = 4;
    const int16_t p = SpawnProjectile(*r, TurretWeapon, {0, 0, 0}, {}, 1, 10);
    Detonate(*r, p);
    EXPECT_EQ(r->Units[1].Active, 0);
    EXPECT_EQ(bomber.Order, Moving);          // going home
    EXPECT_EQ(r->QueryZone.Radius, 300);      // refilled around the Core on the way
    EXPECT_LT(r->Units[3].HitPoints, 30000);  // yet the rest of the blast landed where it was
}

TEST(Projectiles, SpawnTakesLowestFreeSlotAndReusesTheLastWhenFull) {
    Range r;
    r->CurrentAttacker = 7;
    for (int k = 0; k < MaxProjectiles; ++k)
        ASSERT_EQ(SpawnProjectile(*r, GaussWeapon, {}, {}, 1, 30), k);
    EXPECT_EQ(SpawnProjectile(*r, GaussWeapon, {1, 0, 0}, {}, 1, 30), MaxProjectiles);
    EXPECT_EQ(SpawnProjectile(*r, PlasmaWeapon, {2, 0, 0}, {}, 2, 5), MaxProjectiles);
    EXPECT_EQ(r->Projectiles[MaxProjectiles].WeaponType, PlasmaWeapon);
    EXPECT_EQ(r->Projectiles[MaxProjectiles].Target, 2);
    EXPECT_EQ(r->Projectiles[MaxProjectiles].Attacker, 7);
    FreeProjectile(*r, 41);
    FreeProjectile(*r, 7);
    FreeProjectile(*r, MaxProjectiles);
    EXPECT_EQ(SpawnProjectile(*r, GaussWeapon, {}, {}, 1, 30), 7);
    EXPECT_EQ(SpawnProjectile(*r, GaussWeapon, {}, {}, 1, 30), 41);
    EXPECT_EQ(SpawnProjectile(*r, GaussWeapon, {}, {}, 1, 30), MaxProjectiles);
    // A slot emptied some other way between ticks is found again by the next projectile step.
    r->Projectiles[99].Active = false;
    r->Projectiles[MaxProjectiles].Active = false;
    UpdateProjectiles(*r);
    int16_t lowest = 0;
    while (lowest < MaxProjectiles && r->Projectiles[lowest].Active)
        ++lowest;
    ASSERT_LE(lowest, 99);
    EXPECT_EQ(SpawnProjectile(*r, GaussWeapon, {}, {}, 1, 30), lowest);
}

TEST(Projectiles, DetonationFlashRingAndShake) {
    struct Case {
        uint8_t weapon;
        uint8_t shakeBefore;
        bool sparks;
        bool ring;
        uint8_t ringLife;
        uint8_t shakeAfter;
    };
    const Case cases[] = {
        {LightningWeapon, 0, false, false, 0, 0},  // no flash: no sparks, no ring
        {PlasmaWeapon, 0, true, false, 0, 0},      // flash without blast: no ring
        {NarrowBlast, 0, true, false, 0, 0},       // a ring needs a radius of 2 at least
        {TurretWeapon, 3, true, true, 20, 3},      // ring life half the radius
        {LongbowWeapon, 5, true, true, 50, 20},    // shake raised to the weapon's
        {LongbowWeapon, 30, true, true, 50, 30},   // never lowered
    };
    for (const Case& c : cases) {
        Range r;
        PlaceUnit(*r, 1, PlasmaTank, 2, {400, 500, 0});
        r->ScreenShake = c.shakeBefore;
        const int16_t p = SpawnProjectile(*r, c.weapon, {400, 500, 10}, {}, 1, 10);
        Detonate(*r, p);
        EXPECT_FALSE(r->Projectiles[p].Active);
        EXPECT_EQ(r->LastDetonated, p);
        EXPECT_EQ(r->Sparks[0].Active, c.sparks) << int(c.weapon);
        EXPECT_EQ(r->Rings[0].Active, c.ring) << int(c.weapon);
        EXPECT_EQ(r->Rings[0].Life, c.ringLife) << int(c.weapon);
        EXPECT_EQ(r->ScreenShake, c.shakeAfter) << int(c.weapon);
    }
}

// A blast's critical factor comes from the quick power unless its error leaves the float in
// doubt: it must be the correctly rounded power's everywhere, for every weapon's factor.
TEST(Projectiles, ABlastsCriticalFactorIsThatOfTheCorrectlyRoundedPower) {
    Range r;
    std::vector<float> factors = {0.0f, -1.5f, 1e-30f, 3e30f};
    for (const WeaponType& w : r->WeaponTypes)
        factors.push_back(w.CriticalFactor);
    std::sort(factors.begin(), factors.end());
    factors.erase(std::unique(factors.begin(), factors.end()), factors.end());
    for (const float factor : factors)
        for (uint32_t bits = 0x33800000; bits <= 0x3f800000; bits += 20011) {  // 2^-24 .. 1
            float f = 0;
            std::memcpy(&f, &bits, sizeof f);
            ASSERT_EQ(BlastCriticalFactor(f, factor),
                      static_cast<float>(PortablePow(static_cast<double>(f), 1.2) * factor))
                << f << " of " << factor;
        }
}
