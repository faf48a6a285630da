/*
 * Pins down the catalogue of unit types: the figures derived from others (braking distance,
 * ballistic range, bomb release distance) and then every other group of columns, one test for
 * each. Catalogue builds a game with only the weapon and unit tables filled, in that order,
 * because some unit ranges come from the weapons. Each test walks its own table of expected rows,
 * keyed by type number, and compares the fields one by one. Empty type numbers are tested as well,
 * so data that slips into the wrong row is noticed. A deliberate change in the catalogue needs the
 * same change in the rows here.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <vector>

#include "shell/Game.h"
#include "units/UnitConstsModule.h"

namespace {

// Builds a new game for each caller, so no test sees changes made by another. InitWeaponTypes must
// run before InitUnitTypes, which reads weapon speeds to work out ranges.
std::unique_ptr<Game> Catalogue() {
    auto g = std::make_unique<Game>();
    InitWeaponTypes(*g);
    InitUnitTypes(*g);
    return g;
}

// The 18 type numbers that stand for a real unit. Together with EmptyTypes they cover 0 to 23, and
// type 24 is in neither list because it is left in a different state.
const std::vector<uint8_t> RealTypes = {0,  1,  3,  4,  6,  8,  9,  10, 11,
                                        12, 13, 15, 17, 18, 19, 20, 22, 23};
// Gaps in the numbering. Type numbers are used as indexes and stored in other fields, such as
// DeploysTo and TroopType, so later types cannot simply move up to close them.
const std::vector<uint8_t> EmptyTypes = {2, 5, 7, 14, 16, 21};

}  // namespace

// The distance is speed squared over twice the acceleration: type 1 with speed 5 and acceleration
// 0.2 needs 25 / 0.4 = 62.5. The Core is an exception with 0, though its speed of 0.25 would give
// 0.3125.
TEST(UnitTypes, BrakingDistancesFromSpeedAndAcceleration) {
    auto g = Catalogue();
    const struct {
        uint8_t type;
        double distance;
    } cases[] = {{0, 0},       {1, 62.5},     {3, 12.8},    {4, 4.05},    {6, 1.25},  {8, 125},
                 {9, 31.25},   {10, 32},      {11, 7.2},    {12, 1.5152}, {13, 3.2},  {15, 180},
                 {17, 451.25}, {18, 41.6667}, {19, 151.25}, {20, 125},    {22, 3.75}, {23, 0}};
    // The expected figures are rounded to four decimals, for example 1 / 0.66 = 1.5152, so the
    // tolerance is half a unit of the last one.
    for (const auto& c : cases)
        EXPECT_NEAR(g->UnitTypes[c.type].BrakingDistance, c.distance, 5e-5) << int(c.type);
    // Empty types have neither speed nor acceleration. They must come out as 0 and not as the NaN
    // that 0 / 0 would give.
    for (uint8_t t : EmptyTypes)
        EXPECT_EQ(g->UnitTypes[t].BrakingDistance, 0.0f) << int(t);
}

// A shell reaches muzzle speed squared over gravity. Types 4 and 12 attack from 80% of that range
// (490 gives 392, 1440 gives 1152), while type 13 uses its full 1000. For the bombers, types 19
// and 20, the attack distance is the point of bomb release, so it is far greater than their range
// of 20.
TEST(UnitTypes, ArtilleryRangesComeFromMuzzleSpeedAndGravity) {
    auto g = Catalogue();
    EXPECT_EQ(BallisticRange(*g, ReaverWeapon), 490);
    EXPECT_EQ(BallisticRange(*g, LongbowWeapon), 1440);
    EXPECT_EQ(BallisticRange(*g, K8MeteorWeapon), 1000);
    EXPECT_EQ(BallisticRange(*g, TurretWeapon), 3240);  // 18 squared over 0.1
    EXPECT_EQ(BallisticRange(*g, DeathblastBomb), 0);   // bombs leave with no speed of their own

    const struct {
        uint8_t type;
        int16_t range;
        int16_t attackDistance;
    } cases[] = {{4, 490, 392}, {12, 1440, 1152}, {13, 1000, 1000}, {19, 20, 390}, {20, 20, 316}};
    for (const auto& c : cases) {
        EXPECT_EQ(g->UnitTypes[c.type].Range, c.range) << int(c.type);
        EXPECT_EQ(g->UnitTypes[c.type].AttackDistance, c.attackDistance) << int(c.type);
    }
}

// The distance is the speed times the fall time plus half the length of the stick. With gravity
// 0.1, a fall from 125 takes sqrt(2 * 125 / 0.1) = 50 ticks, so at speed 6 the bomb travels 300.
// Four bombs 10 ticks apart span 30 ticks, half of which adds 15 * 6 = 90, for 390 in all. A
// single bomb has no stick to centre, so its interval of 100 does not matter, and a speed of 0
// gives 0.
TEST(UnitTypes, BombRunLeadDistance) {
    auto g = std::make_unique<Game>();
    // The unit types are not needed, since speed, height, bomb count and interval are all passed
    // in.
    InitWeaponTypes(*g);
    const struct {
        int16_t speed, height;
        uint8_t bombs, interval;
        int16_t distance;
    } cases[] = {
        {6, 125, 4, 10, 390},   // B323: 5.5 rounded to 6 (to even), fall 300, half stick 90
        {5, 125, 4, 10, 325},   // what rounding 5.5 down would have given
        {5, 200, 1, 100, 316},  // B001: a single bomb, fall 316.2
        {5, 125, 2, 1, 252},    // 250 + 2.5: the tie goes to even
        {5, 125, 2, 3, 258},    // 250 + 7.5: the tie goes to even, upwards this time
        {0, 125, 4, 10, 0},
    };
    for (const auto& c : cases) {
        uint8_t bombs = c.bombs, interval = c.interval;
        EXPECT_EQ(BombReleaseDistance(*g, c.speed, c.height, bombs, interval), c.distance)
            << c.speed << " " << c.height << " " << int(c.bombs) << " " << int(c.interval);
    }
}

// The cells below are written out apart from the catalogue, in plain numbers, so that a slip
// in a row or in the value of a code's name shows.

TEST(UnitTypes, EconomyCells) {
    auto g = Catalogue();
    // Values are matched to fields by position only, so a new column has to go into the same place
    // in every row. The same holds for the tables in the tests below.
    const struct {
        uint8_t type;
        int16_t cost;
        float buildRate;
        int16_t techLevel, hitPoints, regeneration;
        int32_t role;
        int16_t strength, squadSize;
    } cases[] = {
        {0, 10000, 0.001f, 0, 5000, 2, 1, 10, 1}, {1, 375, 0.009f, 0, 100, 1, 1, 0, 100},
        {3, 200, 0.01f, 3, 300, 0, 5, 5, 12},     {4, 1400, 0.004f, 7, 600, 0, 5, 30, 4},
        {6, 250, 0.01f, 5, 300, 0, 3, 5, 20},     {8, 250, 0.015f, 2, 120, 0, 9, 4, 16},
        {9, 250, 0.0035f, 4, 120, 0, 7, 3, 6},    {10, 1200, 0.015f, 8, 80, 0, 9, 22, 6},
        {11, 1000, 0.005f, 5, 140, 0, 6, 8, 2},   {12, 400, 0.003f, 6, 80, 0, 6, 15, 5},
        {13, 600, 0.003f, 8, 90, 0, 6, 30, 3},    {15, 250, 0.01f, 6, 65, 0, 8, 12, 3},
        {17, 350, 0.01f, 4, 60, 0, 5, 3, 12},     {18, 3000, 0.01f, 9, 45, 0, 11, 50, 3},
        {19, 450, 0.02f, 5, 90, 0, 10, 18, 3},    {20, 1800, 0.05f, 10, 45, 0, 10, 1000, 1},
        {22, 2000, 0.001f, 7, 2000, 0, 6, 15, 1}, {23, 250, 0.01f, 0, 600, 0, 2, 2, 20},
    };
    for (const auto& c : cases) {
        const UnitType& u = g->UnitTypes[c.type];
        // Adds the unit's name to each failure in this round, since the bare numbers would not
        // tell which row is wrong.
        SCOPED_TRACE(u.Name);
        EXPECT_EQ(u.Cost, c.cost);
        // Exact comparison works because the catalogue value and the expected one are the same
        // single-precision number. No arithmetic lies between them.
        EXPECT_EQ(u.BuildRate, c.buildRate);
        EXPECT_EQ(u.TechLevel, c.techLevel);
        EXPECT_EQ(u.MaxHitPoints, c.hitPoints);
        EXPECT_EQ(u.Regeneration, c.regeneration);
        EXPECT_EQ(u.Role, c.role);
        EXPECT_EQ(u.Strength, c.strength);
        EXPECT_EQ(u.MaxSquadSize, c.squadSize);
    }
}

// Some rules can be read from the rows. The minimum speed is either 0 or equal to the maximum, and
// the four types where it is equal are those flagged KeepsFlying. The cruising altitude lies
// within the minimum and maximum, and types with locomotion 1 have 0 for all three. The Turret has
// no speed but a small acceleration, so its braking distance is a clean 0 and not 0 / 0.
TEST(UnitTypes, MovementCells) {
    auto g = Catalogue();
    const struct {
        uint8_t type;
        uint8_t locomotion;
        int16_t turnRate;
        float maxSpeed, minSpeed, acceleration;
        int16_t cruise, minAltitude, maxAltitude;
    } cases[] = {
        {0, 2, 2, 0.25f, 0, 0.1f, 20, 20, 20},       {1, 2, 5, 5, 0, 0.2f, 10, 0, 30},
        {3, 1, 6, 1.6f, 0, 0.1f, 0, 0, 0},           {4, 1, 3, 0.9f, 0, 0.1f, 0, 0, 0},
        {6, 1, 6, 0.5f, 0, 0.1f, 0, 0, 0},           {8, 2, 5, 5, 0, 0.1f, 20, 10, 40},
        {9, 2, 2, 2.5f, 0, 0.1f, 15, 13, 17},        {10, 2, 7, 4, 0, 0.25f, 10, 5, 20},
        {11, 2, 1, 1.2f, 0, 0.1f, 15, 13, 17},       {12, 1, 2, 1, 0, 0.33f, 0, 0, 0},
        {13, 1, 5, 1.6f, 0, 0.4f, 0, 0, 0},          {15, 3, 6, 6, 0, 0.1f, 60, 40, 85},
        {17, 3, 4, 9.5f, 9.5f, 0.1f, 95, 60, 140},   {18, 3, 4, 5, 5, 0.3f, 70, 60, 110},
        {19, 3, 3, 5.5f, 5.5f, 0.1f, 125, 125, 200}, {20, 3, 1, 5, 5, 0.1f, 200, 200, 200},
        {22, 3, 2, 1.5f, 0, 0.3f, 300, 300, 350},    {23, 1, 8, 0, 0, 0.001f, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const UnitType& u = g->UnitTypes[c.type];
        SCOPED_TRACE(u.Name);
        EXPECT_EQ(u.Locomotion, c.locomotion);
        EXPECT_EQ(u.TurnRate, c.turnRate);
        EXPECT_EQ(u.MaxSpeed, c.maxSpeed);
        EXPECT_EQ(u.MinSpeed, c.minSpeed);
        EXPECT_EQ(u.Acceleration, c.acceleration);
        EXPECT_EQ(u.CruiseAltitude, c.cruise);
        EXPECT_EQ(u.MinAltitude, c.minAltitude);
        EXPECT_EQ(u.MaxAltitude, c.maxAltitude);
    }
}

// Range and AttackDistance of the artillery and the bombers as derived from their weapons.
TEST(UnitTypes, WeaponCells) {
    auto g = Catalogue();
    // Except for the two bombers, no attack distance exceeds the range, so a unit that has closed
    // in can also fire. Type 1 has an attack distance of -2, so the column must stay signed. Type
    // 9 is the only one with a minimum target altitude, 30, which leaves targets on the ground out
    // of its reach.
    const struct {
        uint8_t type;
        uint8_t weapon, reload;
        int16_t range, attackDistance, approachSpread, firingArc, minTargetAltitude,
            maxTargetAltitude;
        float shotCost;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 2, 0, 0, 0},
        {1, 0, 0, 15, -2, 0, 20, 0, 5, 0},
        {3, 2, 45, 220, 200, 20, 180, 0, 30, 0},
        {4, 12, 36, 490, 392, 0, 30, 0, 20, 1},
        {6, 0, 0, 0, 0, 1, 0, 0, 0, 0},
        {8, 5, 20, 250, 175, 45, 20, 0, 120, 0},
        {9, 16, 6, 450, 380, 0, 180, 30, 550, 0},
        {10, 13, 50, 280, 230, 45, 80, 0, 60, 4},
        {11, 15, 200, 800, 700, 0, 10, 0, 200, 4},
        {12, 6, 80, 1440, 1152, 0, 15, 0, 5, 2},
        {13, 7, 5, 1000, 1000, 0, 30, 0, 5, 1},
        {15, 9, 42, 220, 160, 45, 20, 0, 55, 0},
        {17, 8, 60, 350, 340, 0, 10, 0, 400, 0},
        {18, 14, 60, 350, 200, 0, 10, 0, 400, 0},
        {19, 10, 10, 20, 390, 0, 8, 0, 10, 0},
        {20, 11, 100, 20, 316, 0, 4, 0, 40, 200},
        {22, 4, 225, 360, 305, 0, 180, 0, 60, 10},
        {23, 3, 15, 400, 350, 0, 180, 0, 300, 0},
    };
    for (const auto& c : cases) {
        const UnitType& u = g->UnitTypes[c.type];
        SCOPED_TRACE(u.Name);
        EXPECT_EQ(u.Weapon, c.weapon);
        EXPECT_EQ(u.ReloadTime, c.reload);
        EXPECT_EQ(u.Range, c.range);
        EXPECT_EQ(u.AttackDistance, c.attackDistance);
        EXPECT_EQ(u.ApproachSpread, c.approachSpread);
        EXPECT_EQ(u.FiringArc, c.firingArc);
        EXPECT_EQ(u.MinTargetAltitude, c.minTargetAltitude);
        EXPECT_EQ(u.MaxTargetAltitude, c.maxTargetAltitude);
        EXPECT_EQ(u.ShotCost, c.shotCost);
    }
}

TEST(UnitTypes, DefenceCells) {
    auto g = Catalogue();
    // Runs over all types, the empty ones included, so these damage kinds stay at zero even in
    // unused rows.
    for (uint8_t t = 0; t < UnitTypeCount; t++) {
        // Damage kinds 5 and 8..10 hurt nobody.
        for (size_t k : {5, 8, 9, 10})
            EXPECT_EQ(g->UnitTypes[t].Resistance[k], 0.0f) << int(t) << " kind " << k;
    }
    // Only kinds 0 to 7 are listed, as 8 to 10 were checked above. Since 0 stands for a kind that
    // does no harm, a larger figure means more damage taken, not less, despite the field's name.
    const struct {
        uint8_t type;
        std::array<float, 8> resistance;
        float criticalChance, armour;
        int16_t mass, rank;
    } cases[] = {
        {0, {1, 1.3f, 1.2f, 0.8f, 2, 0, 1, 3.2f}, 0.01f, 15, 1000, 5},
        {1, {0.8f, 0.6f, 0.6f, 0.25f, 1, 0, 0.9f, 0.25f}, 1.33f, 10, 150, 2},
        {3, {0.75f, 1, 1, 0.7f, 1, 0, 1, 2.2f}, 0.8f, 15, 200, 3},
        {4, {0.55f, 0.75f, 1.5f, 0.5f, 1, 0, 1, 2}, 0.65f, 30, 600, 20},
        {6, {0.75f, 1, 1, 0.7f, 1, 0, 1, 2.3f}, 1.1f, 0, 300, 3},
        {8, {1, 1.25f, 1.25f, 0.5f, 2, 0, 1, 2}, 1, 10, 100, 2},
        {9, {1, 1.3f, 1.2f, 0.8f, 2, 0, 1, 1.12f}, 1, 6, 120, 3},
        {10, {1, 1.25f, 1.25f, 0.5f, 2, 0, 1, 0}, 1, 8, 100, 10},
        {11, {1, 1.3f, 1.2f, 0.8f, 2, 0, 1, 1.12f}, 1, 6, 220, 15},
        {12, {1, 1.3f, 1.2f, 2, 2, 0, 1, 1}, 2, 3, 200, 10},
        {13, {1, 1.3f, 1.2f, 0.8f, 2, 0, 1, 1}, 3, 3, 220, 20},
        {15, {1, 1.25f, 1.25f, 1, 2, 0, 1, 1}, 1, 1, 180, 15},
        {17, {1, 1.5f, 1.2f, 0.8f, 2, 0, 1, 1}, 1, 4, 80, 8},
        {18, {1, 1.5f, 1.2f, 0.8f, 2, 0, 1, 0.25f}, 1, 2, 100, 40},
        {19, {1, 1.5f, 1.5f, 2, 2, 0, 1, 1}, 2, 6, 400, 19},
        {20, {1, 1.5f, 1.5f, 2, 0, 0, 1, 1}, 1, 5, 1000, 100},
        {22, {1, 2, 2, 1, 2, 0, 1, 0}, 0.5f, 40, 700, 20},
        {23, {0.75f, 0.5f, 1, 0.25f, 1, 0, 0.5f, 3}, 0.8f, 20, 200, 10},
    };
    for (const auto& c : cases) {
        const UnitType& u = g->UnitTypes[c.type];
        SCOPED_TRACE(u.Name);
        // Bounded by the 8 listed values and not by the 11 slots of the field, so the loop stays
        // inside the expected array.
        for (size_t k = 0; k < c.resistance.size(); ++k)
            EXPECT_EQ(u.Resistance[k], c.resistance[k]) << "kind " << k;
        EXPECT_EQ(u.CriticalChance, c.criticalChance);
        EXPECT_EQ(u.Armour, c.armour);
        EXPECT_EQ(u.Mass, c.mass);
        EXPECT_EQ(u.Rank, c.rank);
    }
}

// Each flag is compared for every type, so a flag set where it should not be fails just like a
// missing one. An empty set, as for AirOnly, says that no type has the flag. GroundUnit does not
// follow from locomotion: types 15 and 22 have it with locomotion 3, while type 6 with locomotion
// 1 does not. Artillery holds only types 12 and 13, although type 4 takes its range from
// ballistics too.
TEST(UnitTypes, FlagsBelongToExactlyTheirTypes) {
    auto g = Catalogue();
    const struct {
        const char* name;
        // A pointer to a member lets a single loop read any of the flags, so a new flag needs only
        // one more row.
        bool UnitType::*flag;
        std::set<uint8_t> types;
    } cases[] = {
        {"NoAreaSelect", &UnitType::NoAreaSelect, {0, 1, 23}},
        {"GroundUnit", &UnitType::GroundUnit, {0, 1, 3, 4, 8, 10, 11, 12, 13, 15, 22, 23}},
        {"AlwaysHunts", &UnitType::AlwaysHunts, {23}},
        {"KeepsFlying", &UnitType::KeepsFlying, {17, 18, 19, 20}},
        {"PrefersAir", &UnitType::PrefersAir, {9, 17, 18}},
        {"AlsoAir", &UnitType::AlsoAir, {9, 17, 18}},
        {"AirOnly", &UnitType::AirOnly, {}},
        {"PrefersAuxiliary", &UnitType::PrefersAuxiliary, {}},
        {"AutoEngage", &UnitType::AutoEngage, {3, 6, 8, 9, 15, 17, 23}},
        {"InstantHit", &UnitType::InstantHit, {8, 22}},
        {"Bomber", &UnitType::Bomber, {19, 20}},
        {"TwinShot", &UnitType::TwinShot, {9, 15}},
        {"Artillery", &UnitType::Artillery, {12, 13}},
        {"LeadsTarget", &UnitType::LeadsTarget, {3, 4, 9, 15, 23}},
        {"CrashesWhenDestroyed", &UnitType::CrashesWhenDestroyed, {17, 18, 19, 20}},
        {"Auxiliary", &UnitType::Auxiliary, {0, 1, 6, 23}},
        {"Harvester", &UnitType::Harvester, {1}},
        {"CloakCapable", &UnitType::CloakCapable, {10, 18}},
        {"CanParadrop", &UnitType::CanParadrop, {15}},
    };
    for (const auto& c : cases) {
        for (uint8_t t = 0; t < UnitTypeCount; t++)
            EXPECT_EQ(g->UnitTypes[t].*c.flag, c.types.count(t) == 1)
                << c.name << " type " << int(t);
    }
}

// Columns that matter to only a few types, and most cells are zero. They have to agree with the
// flags: only the two bombers carry bombs, only the two types able to cloak have a cloak cost, and
// only type 1, the harvester, has cargo room and a harvest rate. Type 6 deploys to 23, turning a
// Turret Module into a Turret.
TEST(UnitTypes, SpecialCells) {
    auto g = Catalogue();
    const struct {
        uint8_t type;
        uint8_t exhaust, breakOff;
        int16_t spreadPerFactor, spreadBase;
        uint8_t bombs, cargo, harvestRate, deploysTo;
        int16_t cloakCost;
        uint8_t troopType, troops, dropInterval;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {1, 0, 0, 0, 0, 0, 50, 2, 0, 0, 0, 0, 0},
        {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {6, 0, 0, 0, 0, 0, 0, 0, 23, 0, 0, 0, 0},  {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   {10, 5, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0},
        {11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  {12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {13, 0, 0, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0},  {15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 12, 1},
        {17, 3, 70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {18, 5, 65, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0},
        {19, 0, 60, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}, {20, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
        {22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  {23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const UnitType& u = g->UnitTypes[c.type];
        SCOPED_TRACE(u.Name);
        EXPECT_EQ(u.ExhaustKind, c.exhaust);
        EXPECT_EQ(u.BreakOffTime, c.breakOff);
        EXPECT_EQ(u.SpreadPerFactor, c.spreadPerFactor);
        EXPECT_EQ(u.SpreadBase, c.spreadBase);
        // The loads of 4 and 1 are the bomb counts used in BombRunLeadDistance, where the interval
        // is the unit's ReloadTime: 10 for type 19 and 100 for type 20.
        EXPECT_EQ(u.BombLoad, c.bombs);
        EXPECT_EQ(u.CargoCapacity, c.cargo);
        EXPECT_EQ(u.HarvestRate, c.harvestRate);
        EXPECT_EQ(u.DeploysTo, c.deploysTo);
        EXPECT_EQ(u.CloakCost, c.cloakCost);
        EXPECT_EQ(u.TroopType, c.troopType);  // the Gyrocopter's troops are the empty type 2
        EXPECT_EQ(u.TroopCapacity, c.troops);
        EXPECT_EQ(u.DropInterval, c.dropInterval);
    }
}

// A tech level of 200 is what puts these types out of reach, as the highest level of a real type
// is 10. Their cost of 0 would not hold anyone back.
TEST(UnitTypes, EmptyTypesCanNeverBeBuilt) {
    auto g = Catalogue();
    for (uint8_t t : EmptyTypes) {
        const UnitType& u = g->UnitTypes[t];
        EXPECT_EQ(u.TechLevel, 200) << int(t);
        EXPECT_EQ(u.Cost, 0) << int(t);
        EXPECT_EQ(u.MaxHitPoints, 0) << int(t);
        EXPECT_TRUE(u.Name.empty()) << int(t);
        EXPECT_EQ(u.ModelKind, 0) << int(t);
    }
    // Type 24 keeps its zeros, tech level included, so it cannot share the check for 200 above.
    const UnitType& last = g->UnitTypes[Unused24];
    EXPECT_EQ(last.TechLevel, 0);
    EXPECT_EQ(last.Cost, 0);
    EXPECT_TRUE(last.Name.empty());
    // The other half of the rule: no real type may need a level that a player cannot hold.
    for (uint8_t t : RealTypes)
        EXPECT_LE(g->UnitTypes[t].TechLevel, TopTechLevel) << int(t);
}

// Templates are the input for ExpandTemplate, so "%N Armored %1" can become " 42nd Armored Squad".
// A code is two characters long, which makes the s in "%3s" plain text that follows the drawn
// word. Types 0, 20 and 22 have an empty template, which expands to an empty name.
TEST(UnitTypes, NamesAndTemplates) {
    auto g = Catalogue();
    const struct {
        uint8_t type;
        const char* name;
        const char* description;
        const char* templ;
    } cases[] = {
        {0, "Core", "Economy and Production Base", ""},
        {1, "Scavenger", "Resource Collector", "Workforce"},
        {3, "Plasma Tank", "Basic Assault Vehicle", "%N Armored %1"},
        {4, "Reaver Tank", "Heavy Assault Tank", "%4 %6"},
        {6, "Turret Module", "Defensive Structure", "Defensive Capacity"},
        {8, "G11 Lightning", "Fast Intervention HoverTank", "%O Recon %3s"},
        {9, "G20 Firestorm", "Anti-Air Defense Platform", "Air Defense Battery %m"},
        {10, "Phantom Stealth Tank", "Sudden Strike Hovertank", "%M %3 %6"},
        {11, "GW Gauss Platform", "Kinetic Projectile Assault Platform", "Gauss Battery %m"},
        {12, "K7 Longbow", "Long Range Artillery Battery", "%N Battery"},
        {13, "K8 Meteor", "Medium-Range Area Effect Artillery", "%M %2 Battery"},
        {15, "Gyrocopter", "Anti-Tank Attack Platform", "%2 Aerial Taskforce"},
        {17, "Interceptor", "Air Supremacy Aircraft", "%4 %5"},
        {18, "BX1 Doomwraith", "Stealth Fighter/Bomber", "%4 %5"},
        {19, "B323 Deathblast", "Tactical Carpet Bomber", "%4 %3 Wing"},
        {20, "B001 S.T.R.A.T.A.", "Strategic Antimmater Bomb Carrier", ""},
        {22, "Hover Fortress", "Strategic Aerial Beam Platform", ""},
        {23, "Turret", "Defensive Structure", "Defensive Capacity"},
    };
    for (const auto& c : cases) {
        const UnitType& u = g->UnitTypes[c.type];
        // Failures are labelled with the type number, because the name itself is under test here.
        EXPECT_EQ(u.Name, c.name) << int(c.type);
        EXPECT_EQ(u.Description, c.description) << int(c.type);
        EXPECT_EQ(u.SquadNameTemplate, c.templ) << int(c.type);
    }
}

// Kind 99 is the value of ModelPolygons, and exactly the types with that kind have a polygon count
// above 0; the others are drawn by kind and size alone. BlinkShade repeats OutlineShade in every
// row except those of types 13 and 18, so a change of outline usually has to be made in both
// columns.
TEST(UnitTypes, DrawingCells) {
    auto g = Catalogue();
    const struct {
        uint8_t type;
        uint8_t kind, size, thickness, outline, fill, blink;
        int16_t polygons;
    } cases[] = {
        {0, 2, 16, 2, 0, 0, 0, 0},   {1, 99, 1, 5, 4, 3, 4, 1},  {3, 99, 1, 6, 0, 3, 0, 2},
        {4, 99, 1, 8, 6, 0, 6, 2},   {6, 2, 10, 1, 0, 3, 0, 0},  {8, 99, 1, 5, 0, 0, 0, 1},
        {9, 99, 1, 6, 1, 0, 1, 4},   {10, 99, 1, 6, 3, 0, 3, 1}, {11, 99, 1, 7, 1, 0, 1, 3},
        {12, 99, 1, 8, 2, 0, 2, 2},  {13, 99, 1, 8, 2, 0, 6, 2}, {15, 30, 1, 4, 0, 0, 0, 0},
        {17, 99, 1, 6, 0, 3, 0, 1},  {18, 99, 1, 7, 3, 3, 0, 4}, {19, 99, 1, 10, 0, 3, 0, 3},
        {20, 99, 1, 16, 2, 0, 2, 4}, {22, 2, 8, 1, 0, 0, 0, 0},  {23, 31, 10, 1, 0, 3, 0, 0},
    };
    for (const auto& c : cases) {
        const UnitType& u = g->UnitTypes[c.type];
        SCOPED_TRACE(u.Name);
        EXPECT_EQ(u.ModelKind, c.kind);
        EXPECT_EQ(u.Size, c.size);
        EXPECT_EQ(u.Thickness, c.thickness);
        EXPECT_EQ(u.OutlineShade, c.outline);
        EXPECT_EQ(u.FillShade, c.fill);
        EXPECT_EQ(u.BlinkShade, c.blink);
        EXPECT_EQ(u.ModelPolygonCount, c.polygons);
    }
}

// Each row lists the corner counts of a type's polygons in drawing table order: {4, 3} is a shape
// of four corners followed by one of three, and 2 corners make a single line. The length of the
// list is the expected ModelPolygonCount.
TEST(UnitModels, PolygonShapes) {
    auto g = Catalogue();
    // Corner counts of each polygon in use; the rest of the four stay empty.
    const struct {
        uint8_t type;
        std::vector<uint8_t> points;
    } cases[] = {
        {1, {4}},           {3, {4, 3}},     {4, {4, 3}},        {8, {3}},     {9, {4, 4, 2, 2}},
        {10, {4}},          {11, {4, 2, 3}}, {12, {4, 3}},       {13, {4, 4}}, {17, {4}},
        {18, {4, 4, 2, 2}}, {19, {4, 3, 3}}, {20, {3, 4, 4, 4}},
    };
    // Gathers the types that have a row, so that the second loop can test all the remaining ones.
    std::set<uint8_t> modelled;
    for (const auto& c : cases) {
        const UnitType& u = g->UnitTypes[c.type];
        SCOPED_TRACE(u.Name);
        modelled.insert(c.type);
        EXPECT_EQ(u.ModelKind, ModelPolygons);
        EXPECT_EQ(u.ModelPolygonCount, static_cast<int16_t>(c.points.size()));
        // Goes through all four slots and not just those in use, so corners left in a slot beyond
        // the count are noticed.
        for (size_t p = 0; p < 4; p++)
            EXPECT_EQ(u.Model[p].PointCount, p < c.points.size() ? c.points[p] : 0) << p;
    }
    for (uint8_t t = 0; t < UnitTypeCount; t++) {
        // Covers every type without a row, real or empty: none may claim to be made of polygons or
        // hold corners that would never be drawn.
        if (modelled.count(t) == 0) {
            EXPECT_NE(g->UnitTypes[t].ModelKind, ModelPolygons) << int(t);
            EXPECT_EQ(g->UnitTypes[t].ModelPolygonCount, 0) << int(t);
            for (const ModelPolygon& p : g->UnitTypes[t].Model)
                EXPECT_EQ(p.PointCount, 0) << int(t);
        }
    }
}

// A sample of polygons, chosen so that each of the three flags appears both set and unset. In
// these rows the turret parts are unfilled, and the parts that cast a shadow are filled. For type
// 3 the body has the shadow and the second polygon is the turret.
TEST(UnitModels, PolygonStyles) {
    auto g = Catalogue();
    const struct {
        uint8_t type;
        size_t polygon;
        bool filled, turret, shadow;
    } cases[] = {
        {1, 0, true, false, false}, {3, 0, true, false, true},    {3, 1, false, true, false},
        {4, 1, false, true, false}, {9, 1, true, false, false},   {9, 2, false, true, false},
        {9, 3, false, true, false}, {11, 1, false, false, false}, {12, 1, false, false, false},
        {18, 1, true, false, true}, {18, 3, false, false, false}, {19, 2, true, false, false},
        {20, 3, true, false, true},
    };
    for (const auto& c : cases) {
        const ModelPolygon& p = g->UnitTypes[c.type].Model[c.polygon];
        // One type can have several rows, so the polygon number is needed next to the type to tell
        // which one failed.
        SCOPED_TRACE(testing::Message() << int(c.type) << " polygon " << c.polygon);
        EXPECT_EQ(p.Filled, c.filled);
        EXPECT_EQ(p.Turret, c.turret);
        EXPECT_EQ(p.CastsShadow, c.shadow);
    }
}

// Corners are given relative to the unit, so they can be negative, z included: -2 lies below the
// unit's own height. The sample takes single corners from many models, enough to show swapped
// axes, a lost sign or points stored in the wrong order.
TEST(UnitModels, CornersInModelUnits) {
    auto g = Catalogue();
    const struct {
        uint8_t type;
        size_t polygon, point;
        float x, y, z;
    } cases[] = {
        // The Scavenger is designed larger and scaled by 0.7 in single precision.
        {1, 0, 0, 2.8f, -1.4f, 0},   {1, 0, 1, 2.8f, 1.4f, 0}, {1, 0, 2, -2.8f, 2.1f, 0},
        {1, 0, 3, -2.8f, -2.1f, 0},  {3, 1, 0, 8, 0, 5},       {4, 0, 2, -4.2f, 3.3f, 3},
        {9, 0, 3, -2, -2.3f, -1.5f}, {10, 0, 2, -1, 0, 0},     {13, 1, 1, 1, 1, 10},
        {18, 1, 3, 2, 10, -2},       {19, 1, 1, -7, 10, 2},    {20, 0, 2, 7, -5, -1},
        {20, 2, 3, 4, -2, 0},
    };
    for (const auto& c : cases) {
        // Type, polygon and point are indexes from 0, so {3, 1, 0} is the first corner of the
        // Plasma Tank's second polygon.
        const Vector3& v = g->UnitTypes[c.type].Model[c.polygon].Points[c.point];
        SCOPED_TRACE(testing::Message()
                     << int(c.type) << " polygon " << c.polygon << " point " << c.point);
        // The comparison is exact, so the Scavenger's corners depend on how they are scaled. 4 *
        // 0.7 in single precision gives the expected 2.8, whereas rounding at another step could
        // change the last bit and fail here.
        EXPECT_EQ(v.x, c.x);
        EXPECT_EQ(v.y, c.y);
        EXPECT_EQ(v.z, c.z);
    }
}
