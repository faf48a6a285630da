// The Wild Weasel mission and the bombers' air strike.
#include <cmath>

#include "orders/OrdersFixture.h"

using namespace orders_test;

namespace {

// These tests hand a mission or zone order to the selected units of one player, then push the
// units on by direct calls to UnitThink, UnitEvent and DestroyUnit rather than by running ticks.
// What the calls did is read back from the order, mode, target and destination of each unit. Place
// returns the unit's index, which is also the value that Target holds, with 0 for no target.
class Missions : public OrdersFixture {};

// Height is left out, so a bomber at 125 and a target on the ground compare by their x and y
// alone.
float GroundDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

TEST_F(Missions, WildWeaselIntoAnAreaWithoutPlatformsSendsEveryoneBack) {
    const int16_t a = Place(PlasmaTank, 100, 100, 0, 1, true);
    const int16_t b = Place(PlasmaTank, 120, 100, 0, 1, true);
    g.Units[a].Destination = Vector3{150, 150, 0};
    // It stands at the very centre of the zone, so the retreat below comes from its type and not
    // from an empty area.
    Place(PlasmaTank, 600, 600, 0, 2);  // an enemy, but not a platform
    const Zone zone{Vector3{600, 600, 0}, 200};

    SendWildWeasel(g, 1, 9, zone);  // not the mission code: nothing
    EXPECT_EQ(g.Units[a].Order, Standing);

    SendWildWeasel(g, 1, MissionWildWeasel, zone);

    for (int16_t u : {a, b}) {
        EXPECT_EQ(g.Units[u].Order, Retreating);
        EXPECT_EQ(g.Units[u].Mode, ModeMoving);
        EXPECT_EQ(g.Units[u].Target, 0);
    }
    EXPECT_FLOAT_EQ(g.Units[a].Destination.x, 150);  // it stops where it was heading
    EXPECT_EQ(ActiveMessages(), 0);
}

TEST_F(Missions, WildWeaselSendsUnitsThatCanReachAPlatform) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1, true);
    const int16_t longbow = Place(Longbow, 120, 100, 0, 1, true);  // band ends at 5
    const int16_t strata = Place(Strata, 140, 100, 200, 1, true);
    const int16_t idle = Place(PlasmaTank, 160, 100, 0, 1);
    // The platform is 20 from the zone's centre, well inside the radius of 100. Its height of 15
    // is above the Longbow's band, which is why the Longbow is sent back.
    const int16_t platform = Place(Firestorm, 600, 600, 15, 2);
    const Zone zone{Vector3{600, 620, 0}, 100};

    SendWildWeasel(g, 1, MissionWildWeasel, zone);

    EXPECT_EQ(g.Units[tank].Order, WildWeasel);
    EXPECT_EQ(g.Units[tank].Mode, ModeAttacking);
    EXPECT_EQ(g.Units[tank].Target, platform);
    EXPECT_FLOAT_EQ(g.Units[tank].OrderZone.Center.y, 620);
    EXPECT_EQ(g.Units[tank].OrderZone.Radius, 100);
    EXPECT_EQ(g.Units[strata].Order, PerformingAirstrike);  // bombers fly an air strike instead
    EXPECT_EQ(g.Units[strata].Target, platform);
    EXPECT_EQ(g.Units[longbow].Order, Retreating);
    EXPECT_EQ(g.Units[idle].Order, Standing);
    EXPECT_EQ(MessagesReading("2 Units sent on Wild Weasel Mission"), 1);
}

TEST_F(Missions, WildWeaselGoesOnToPlatformsNearTheUnitThenEndsOncePerUnit) {
    const int16_t core = Place(Core, 100, 800, 20, 1);
    const int16_t first = Place(Firestorm, 300, 300, 15, 2);
    // It is 300 from the zone's centre, twice the radius, but only 100 from unit a and about 91
    // from unit b.
    const int16_t second = Place(Firestorm, 600, 300, 15, 2);  // outside the area
    const int16_t a = Place(PlasmaTank, 500, 300, 0, 1, true);
    const int16_t b = Place(PlasmaTank, 510, 310, 0, 1, true);
    SendWildWeasel(g, 1, MissionWildWeasel, Zone{Vector3{300, 300, 0}, 150});
    ASSERT_EQ(g.Units[a].Target, first);
    ASSERT_EQ(g.Units[b].Target, first);

    DestroyUnit(g, first);
    for (int16_t u : {a, b}) {
        EXPECT_EQ(g.Units[u].Order, WildWeasel);
        EXPECT_EQ(g.Units[u].Target, second);  // within the area's radius of the unit
    }
    EXPECT_EQ(MessagesReading("Mission Accomplished - Wild Weasel"), 0);

    DestroyUnit(g, second);
    for (int16_t u : {a, b}) {
        EXPECT_EQ(g.Units[u].Order, Moving);
        EXPECT_LT(GroundDistance(g.Units[u].Destination, g.Units[core].Position), 300);
    }
    EXPECT_EQ(MessagesReading("Mission Accomplished - Wild Weasel"), 2);
}

TEST_F(Missions, AirStrikeLoopsOverItsTargetUntilItIsGone) {
    const int16_t core = Place(Core, 100, 100, 20, 1);
    const int16_t bomber = Place(Deathblast, 200, 1000, 125, 1, true);
    const int16_t target = Place(PlasmaTank, 1500, 1000, 0, 2);
    Zone click{Vector3{1500, 1000, 0}, 20};
    OrderToZone(g, click, 1, false);
    Unit& u = g.Units[bomber];
    ASSERT_EQ(u.Order, PerformingAirstrike);

    UnitThink(g, bomber);
    // The bomb-run distance before the target along the line of sight (5 degrees up), lifted to
    // cruising height.
    EXPECT_NEAR(GroundDistance(u.Destination, g.Units[target].Position),
                390 * std::cos(5 * RadiansPerDegree), 0.01);
    EXPECT_EQ(u.Destination.z, 125);

    UnitEvent(g, bomber, EventArrived);
    EXPECT_EQ(u.Order, DroppingBombs);  // "DroppingBombs"
    EXPECT_GT(u.Destination.x, 2400);

    // Emptying the bay by hand plays the last bomb of the run; the event refills it to 4 and
    // starts the turn.
    u.Bombs = 0;
    UnitEvent(g, bomber, EventFired);
    EXPECT_EQ(u.Bombs, 4);
    EXPECT_EQ(u.Order, MovingToDistance);

    UnitEvent(g, bomber, EventArrived);
    EXPECT_EQ(u.Order, PerformingAirstrike);
    EXPECT_FLOAT_EQ(u.Destination.x, 1500);

    // Removing the target is enough to end the strike: the bomber is sent home without a further
    // think or event from the test.
    DestroyUnit(g, target);
    EXPECT_EQ(u.Order, Moving);
    EXPECT_LT(GroundDistance(u.Destination, g.Units[core].Position), 300);
}
