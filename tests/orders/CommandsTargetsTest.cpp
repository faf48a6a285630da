// The target search: the target lists of a zone, the choice among them, the height band, and
// the nearest-target searches.
#include <cmath>
#include <vector>

#include "WorldFixture.h"
#include "orders/OrdersFixture.h"

using namespace orders_test;

namespace {

// Each test places units in a fresh Game, runs one search function and reads the outcome from the
// attacker's Target, Mode or Order, or from the lists in g. BuildTargetLists fills the shared
// TargetLists and TargetCounts that ChooseTarget then draws on, so it has to run first. SetTarget,
// FindTarget, FindRoleTarget and PickOwnUnit are called without that step. Index 0 means no unit
// throughout, both as a returned pick and as a Target.
class TargetSearch : public OrdersFixture {};

}  // namespace

TEST_F(TargetSearch, SetTargetHeightBandIsInclusive) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1);  // band 0..30
    const int16_t target = Place(Gyrocopter, 200, 100, 0, 2);
    const struct {
        float z;
        bool accepted;
    } cases[] = {{0, true}, {30, true}, {30.5f, false}, {-0.5f, false}};
    for (const auto& c : cases) {
        // Both fields are reset for every case, because the accepted heights leave ModeAttacking
        // and a target behind that would hide whether a later refusal changed anything.
        g.Units[tank].Mode = ModeMoving;
        g.Units[tank].Target = 0;
        g.Units[target].Position.z = c.z;
        EXPECT_EQ(SetTarget(g, tank, target), c.accepted) << c.z;
        EXPECT_EQ(g.Units[tank].Mode, c.accepted ? ModeAttacking : ModeMoving) << c.z;
        EXPECT_EQ(g.Units[tank].Target, c.accepted ? target : 0) << c.z;
    }
}

TEST_F(TargetSearch, TargetListsHoldVisibleEnemiesInsideByCategory) {
    Place(PlasmaTank, 1000, 1000, 0, 1);  // own
    const int16_t tank = Place(PlasmaTank, 1010, 1000, 0, 2);
    // Player 3's unit is listed beside player 2's: any owner other than the searching player
    // counts as an enemy here.
    const int16_t harvester = Place(Scavenger, 1020, 1000, 10, 3);
    const int16_t turret = Place(Turret, 1000, 1030, 0, 2);
    // Height counts towards the zone's radius: straight above the centre at 95 is still inside
    // 100.
    const int16_t aircraft = Place(Interceptor, 1000, 1000, 95, 2);
    const int16_t cloaked = Place(Phantom, 1030, 1000, 10, 2);
    g.Units[cloaked].Cloaked = true;
    Place(PlasmaTank, 1100, 1000, 0, 2);  // exactly on the sphere: outside
    Place(PlasmaTank, 1500, 1000, 0, 2);

    BuildTargetLists(g, 1, Zone{Vector3{1000, 1000, 0}, 100});

    // Entries start at index 1, so a count of 1 means that only slot 1 is filled. Within a list
    // the units stand in the order they were placed.
    ASSERT_EQ(g.TargetCounts[OrdinaryTargetsList], 1);
    EXPECT_EQ(g.TargetLists[OrdinaryTargetsList][1], tank);
    ASSERT_EQ(g.TargetCounts[AuxiliaryTargetsList], 2);
    EXPECT_EQ(g.TargetLists[AuxiliaryTargetsList][1], harvester);
    EXPECT_EQ(g.TargetLists[AuxiliaryTargetsList][2], turret);
    ASSERT_EQ(g.TargetCounts[AirTargetsList], 1);
    EXPECT_EQ(g.TargetLists[AirTargetsList][1], aircraft);
    EXPECT_TRUE(AnyTargets(g));

    // No unit stands near this second zone, so the build must also clear the counts left by the
    // first one.
    BuildTargetLists(g, 1, Zone{Vector3{2500, 2500, 0}, 100});
    EXPECT_FALSE(AnyTargets(g));
}

TEST_F(TargetSearch, ChooseTargetFollowsTheTypePreferences) {
    // Lists with one ordinary, one auxiliary and one air target; each type takes its first
    // preferred category that it can reach. Flags no catalogue type has are switched on here.
    enum : uint8_t { AirOnly = 1, AlsoAir = 2, PrefersAuxiliary = 4 };
    const struct {
        uint8_t attacker;
        uint8_t extraFlags;
        bool withOrdinary;
        int expectedColumn;  // 0: no target
    } cases[] = {
        {Lightning, 0, true, 1},                 // (1, 1, 2)
        {Lightning, 0, false, 2},                // air is never in its list
        {Lightning, AlsoAir, false, 3},          // (1, 3, 2)
        {Lightning, PrefersAuxiliary, true, 2},  // (2, 1, 2)
        {Interceptor, 0, true, 3},               // prefers air: (3, 1, 2)
        {Lightning, AirOnly, true, 3},           // (3, 3, 3)
        {Firestorm, 0, false, 3},                // its band starts at 30
        {PlasmaTank, AirOnly, true, 0},          // the aircraft flies too high for it
    };
    // The flags are written into the catalogue itself, so Restart has to reload it or one case's
    // flags would leak into the next.
    for (const auto& c : cases) {
        Restart();
        UnitType& type = g.UnitTypes[c.attacker];
        type.AirOnly = type.AirOnly || (c.extraFlags & AirOnly);
        type.AlsoAir = type.AlsoAir || (c.extraFlags & AlsoAir);
        type.PrefersAuxiliary = type.PrefersAuxiliary || (c.extraFlags & PrefersAuxiliary);
        const int16_t u = Place(c.attacker, 100, 100, 0, 1);
        // Column 0 stays 0, the value Target holds when nothing is chosen, so one comparison
        // covers both outcomes.
        std::vector<int16_t> byColumn = {0, 0, 0, 0};
        if (c.withOrdinary)
            byColumn[1] = Place(PlasmaTank, 1000, 1000, 0, 2);
        // The heights decide the last two cases: 10 lies below the Firestorm's band, and the
        // Gyrocopter's 60 lies above the Plasma Tank's 0..30. All three targets are within 100 of
        // the zone's centre, and with at most one per list the category alone settles the choice.
        byColumn[2] = Place(Scavenger, 1010, 1000, 10, 2);
        byColumn[3] = Place(Gyrocopter, 1000, 1010, 60, 2);
        BuildTargetLists(g, 1, Zone{Vector3{1000, 1000, 0}, 100});

        ChooseTarget(g, u, Attacking);

        const Unit& unit = g.Units[u];
        EXPECT_EQ(unit.Target, byColumn[c.expectedColumn])
            << int(c.attacker) << " " << int(c.extraFlags) << " " << c.withOrdinary;
        EXPECT_EQ(unit.Order, c.expectedColumn ? Attacking : Standing) << int(c.attacker);
    }
}

TEST_F(TargetSearch, PickOwnUnitDrawsAmongTheCollectedUnits) {
    EXPECT_EQ(PickOwnUnit(g, 1, false), 0);

    const int16_t a = Place(PlasmaTank, 100, 100, 0, 1);
    const int16_t b = Place(PlasmaTank, 120, 100, 0, 1, true);
    Place(PlasmaTank, 140, 100, 0, 2, true);
    // The enemy's selected tank must not be drawn, which leaves b as the only candidate.
    EXPECT_EQ(PickOwnUnit(g, 1, true), b);
    bool sawA = false, sawB = false;
    // Forty draws between two units make it practically certain that an even draw shows both.
    for (int k = 0; k < 40; ++k) {
        const int16_t pick = PickOwnUnit(g, 1, false);
        ASSERT_TRUE(pick == a || pick == b) << pick;
        sawA |= pick == a;
        sawB |= pick == b;
    }
    EXPECT_TRUE(sawA && sawB);
    g.Units[b].Selected = false;
    EXPECT_EQ(PickOwnUnit(g, 1, true), 0);
}

TEST_F(TargetSearch, RandomPicksMultiplyInSinglePrecision) {
    // 6 x 13981013 / 2^24 is 2^-23 below 5, which single precision rounds up to 5: the sixth
    // unit, where a product in double precision would give the fifth.
    int16_t units[6];
    for (int16_t& u : units)
        u = Place(PlasmaTank, 100, 100, 0, 1);
    g.RandomSeed = SeedGiving(13981013.0 / 16777216.0);
    // Floats between 4 and 8 lie 2^-21 apart, so 5 - 2^-23 is a quarter step from 5 and rounds up
    // to it. Cut to an integer that is index 5, while the double product would be cut to 4.
    EXPECT_EQ(PickOwnUnit(g, 1, false), units[5]);
}

// Candidates compete by weighted distance. A Turret at 100 counts as 150, so a tank at 140 beats
// it and one at 160 does not. A unit of the preferred role counts at half: 190 becomes 95 and
// beats 100.
TEST_F(TargetSearch, FindTargetWeighsDistancesByKind) {
    struct Enemy {
        uint8_t type;
        float distance;
        float z;
    };
    const struct {
        const char* name;
        uint8_t attacker;
        int32_t preferredRole;
        // Zero sets no limit, as the first case shows by finding a tank 2900 away.
        int16_t radius;
        std::vector<Enemy> enemies;
        int expected;  // index into enemies, -1 none
    } cases[] = {
        {"whole map", PlasmaTank, 0, 0, {{PlasmaTank, 2900, 0}}, 0},
        {"radius is a strict bound", PlasmaTank, 0, 30, {{PlasmaTank, 30, 0}}, -1},
        {"inside a small radius", PlasmaTank, 0, 30, {{PlasmaTank, 29, 0}}, 0},
        {"auxiliary looks farther", PlasmaTank, 0, 0, {{Turret, 100, 0}, {PlasmaTank, 140, 0}}, 1},
        {"auxiliary at 1.5", PlasmaTank, 0, 0, {{Turret, 100, 0}, {PlasmaTank, 160, 0}}, 0},
        {"wanted role nearer", PlasmaTank, 5, 0, {{Lightning, 100, 10}, {PlasmaTank, 190, 0}}, 1},
        // 198 halves to 99 and wins; 199 halves to 99.5, which rounds to 100 and does not.
        {"far role unit just nearer",
         PlasmaTank,
         5,
         0,
         {{Lightning, 100, 10}, {PlasmaTank, 198, 0}},
         1},
        {"far role unit tied", PlasmaTank, 5, 0, {{Lightning, 100, 10}, {PlasmaTank, 199, 0}}, 0},
        {"aircraft nearer for air hunters",
         Interceptor,
         0,
         0,
         {{PlasmaTank, 100, 0}, {Gyrocopter, 380, 60}},
         1},
        {"first under 30 wins", PlasmaTank, 0, 0, {{PlasmaTank, 25, 0}, {PlasmaTank, 5, 0}}, 0},
        {"out of the band", PlasmaTank, 0, 0, {{Gyrocopter, 50, 60}, {PlasmaTank, 500, 0}}, 1},
    };
    for (const auto& c : cases) {
        // Without a new battlefield, enemies of earlier cases would stay as nearer candidates.
        Restart();
        const int16_t u = Place(c.attacker, 0, 0, 0, 1);
        g.Units[u].PreferredRole = c.preferredRole;
        std::vector<int16_t> placed;
        // The height takes its share of the distance: a Lightning at 100 and height 10 stands at x
        // = 99.5.
        for (const Enemy& e : c.enemies)  // along +x, at the given 3-D distance
            placed.push_back(
                Place(e.type, std::sqrt(e.distance * e.distance - e.z * e.z), 0, e.z, 2));

        const bool found = FindTarget(g, u, c.radius);

        EXPECT_EQ(found, c.expected >= 0) << c.name;
        EXPECT_EQ(g.Units[u].Mode, c.expected >= 0 ? ModeAttacking : ModeMoving) << c.name;
        // The guard keeps -1 from being used as an index into placed.
        if (c.expected >= 0) {
            EXPECT_EQ(g.Units[u].Target, placed[c.expected]) << c.name;
        }
    }
}

TEST_F(TargetSearch, FindRoleTargetSeesCloakedUnitsOfTheRoleOnly) {
    const int16_t tank = Place(PlasmaTank, 0, 0, 0, 1);
    Place(PlasmaTank, 50, 0, 0, 2);
    Place(Firestorm, 100, 0, 15, 1);  // own
    // At about 200.6 from the tank, this one lies inside the radius of 300 and outside 150. The
    // nearer enemy has another role and the nearer Firestorm is the player's own, so neither may
    // be taken.
    const int16_t platform = Place(Firestorm, 200, 0, 15, 2);
    g.Units[platform].Cloaked = true;

    EXPECT_TRUE(FindRoleTarget(g, tank, RoleAntiAir, 300));
    EXPECT_EQ(g.Units[tank].Target, platform);
    EXPECT_FALSE(FindRoleTarget(g, tank, RoleAntiAir, 150));
    // The failed search leaves the tank moving, although the search before it had found a target.
    EXPECT_EQ(g.Units[tank].Mode, ModeMoving);
}
