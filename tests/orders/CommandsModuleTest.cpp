// Group commands, orders to a zone and the commands of single units.
#include <cmath>
#include <vector>

#include "orders/OrdersFixture.h"
#include "seam/Keys.h"

using namespace orders_test;

namespace {

// Each test places units for one or more players, issues a command and reads the orders back from
// the units and the messages. IssueCommand, OrderToZone, DeploySelected and AttackUnit act on a
// player's selected units, while UnitCommand names one unit by index and needs no selection.
// Commands mostly write order, mode, target, zone and destination; a hunt writes just the order
// and leaves the rest to the next think.
class Commands : public OrdersFixture {};

float GroundDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

TEST_F(Commands, HuntSendsHarvestersGatheringAndCombatUnitsHunting) {
    const int16_t harvester = Place(Scavenger, 100, 100, 10, 1, true);
    const int16_t tank1 = Place(PlasmaTank, 120, 100, 0, 1, true);
    const int16_t tank2 = Place(PlasmaTank, 140, 100, 0, 1, true);
    const int16_t idle = Place(PlasmaTank, 160, 100, 0, 1);
    // Selected, but owned by player 2, so a command that went by selection alone would wrongly
    // change its order.
    const int16_t enemy = Place(PlasmaTank, 900, 900, 0, 2, true);
    g.Units[tank1].Mode = ModeAttacking;
    g.Units[tank1].Target = enemy;

    IssueCommand(g, 1, CommandHunt);

    EXPECT_EQ(g.Units[harvester].Order, Harvesting);
    EXPECT_EQ(g.Units[tank1].Order, Hunting);
    EXPECT_EQ(g.Units[tank2].Order, Hunting);
    EXPECT_EQ(g.Units[idle].Order, Standing);
    EXPECT_EQ(g.Units[enemy].Order, Standing);
    // The hunt itself starts at the next think.
    EXPECT_EQ(g.Units[tank1].Mode, ModeAttacking);
    EXPECT_EQ(g.Units[tank1].Target, enemy);
}

TEST_F(Commands, ScatterOfOneUnitDoesNothing) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1, true);
    // If this tank counted, the centre would move to x 200 and the selected one would be sent to x
    // -50.
    Place(PlasmaTank, 300, 100, 0, 1);  // not selected
    g.DivergenceDistance = 250;

    IssueCommand(g, 1, CommandScatter);

    EXPECT_EQ(g.Units[tank].Order, Standing);
    EXPECT_FLOAT_EQ(g.Units[tank].Destination.x, 100);
    EXPECT_EQ(ActiveMessages(), 0);
}

TEST_F(Commands, ScatterSendsUnitsOutwardsToTheRadius) {
    const int16_t a = Place(PlasmaTank, 0, 0, 0, 1, true);
    const int16_t b = Place(PlasmaTank, 10, 0, 0, 1, true);
    g.DivergenceDistance = 250;

    IssueCommand(g, 1, CommandScatter);

    // The centre is (5, 0) and each unit goes 250 from it along its own direction: 5 - 250 = -245
    // and 5 + 250 = 255.
    EXPECT_NEAR(g.Units[a].Destination.x, -245, 1e-3);
    EXPECT_NEAR(g.Units[a].Destination.y, 0, 1e-3);
    EXPECT_NEAR(g.Units[b].Destination.x, 255, 1e-3);
    EXPECT_NEAR(g.Units[b].Destination.y, 0, 1e-3);
    for (int16_t u : {a, b}) {
        EXPECT_EQ(g.Units[u].Order, Moving);
        EXPECT_EQ(g.Units[u].Mode, ModeMoving);
        EXPECT_EQ(g.Units[u].OrderZone.Radius, 1);
    }
    EXPECT_EQ(MessagesReading("Scatter Command Issued"), 1);
}

TEST_F(Commands, HoldingXTenTicksScattersWithRadius80OnRelease) {
    const int16_t a = Place(PlasmaTank, 100, 100, 0, 1, true);
    const int16_t b = Place(PlasmaTank, 100, 200, 0, 1, true);
    for (int tick = 0; tick < 10; ++tick) {
        // The old state has to be copied before the new one is set, since a release shows only as
        // a key that was down and now is not.
        g.PrevKeys[KeyX] = g.Keys[KeyX];
        g.Keys[KeyX] = true;
        HandleScatterKey(g);
    }
    EXPECT_FLOAT_EQ(g.DivergenceDistance, 80);
    EXPECT_EQ(g.Units[a].Order, Standing);

    // Letting go fires the scatter with the 80 gathered so far. The centre is at y 150, so the
    // units end at 70 and 230, and the distance goes back to 0 for the next hold.
    g.PrevKeys[KeyX] = g.Keys[KeyX];
    g.Keys[KeyX] = false;
    HandleScatterKey(g);

    EXPECT_NEAR(g.Units[a].Destination.y, 70, 1e-3);
    EXPECT_NEAR(g.Units[b].Destination.y, 230, 1e-3);
    EXPECT_EQ(g.DivergenceDistance, 0);
}

TEST_F(Commands, ScatterCentreCountsAtMost254Units) {
    // 127 units at (0, 0) and 127 at (10, 0) put the centre at (5, 0); the 255th unit, far up,
    // does not move the centre but is still sent away from it.
    for (int i = 0; i < 254; ++i)
        Place(PlasmaTank, i < 127 ? 0.0f : 10.0f, 0, 0, 1, true);
    const int16_t last = Place(PlasmaTank, 5, 100, 0, 1, true);
    g.DivergenceDistance = 250;

    IssueCommand(g, 1, CommandScatter);

    // Indices start at 1, so this is the first unit placed. Had the 255th been counted, the centre
    // would lie at y 100 / 255, about 0.39, and this unit would be sent to about y -19 instead of
    // 0.
    EXPECT_NEAR(g.Units[1].Destination.x, -245, 1e-3);
    EXPECT_NEAR(g.Units[1].Destination.y, 0, 1e-3);
    EXPECT_NEAR(g.Units[last].Destination.x, 5, 1e-3);
    EXPECT_NEAR(g.Units[last].Destination.y, 250, 1e-3);
    EXPECT_EQ(g.Units[last].Order, Moving);
}

TEST_F(Commands, CloakEngagesCapableUnitsAndCountsThoseNotBlocked) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1, true);
    // With no capable unit in the selection there is no message at all, not one that counts 0.
    IssueCommand(g, 1, CommandCloak);
    EXPECT_FALSE(g.Units[tank].CloakWanted);
    EXPECT_EQ(ActiveMessages(), 0);

    const int16_t free = Place(Phantom, 120, 100, 10, 1, true);
    const int16_t blocked = Place(Phantom, 140, 100, 10, 1, true);
    const int16_t unselected = Place(Phantom, 160, 100, 10, 1);
    // A running block timer does not stop the wish to cloak from being set; it just keeps the unit
    // out of the count in the message.
    g.Units[blocked].CloakBlockTimer = 20;

    IssueCommand(g, 1, CommandCloak);

    EXPECT_TRUE(g.Units[free].CloakWanted);
    EXPECT_TRUE(g.Units[blocked].CloakWanted);
    EXPECT_FALSE(g.Units[unselected].CloakWanted);
    EXPECT_EQ(MessagesReading("1 units engaged cloaking device"), 1);
}

TEST_F(Commands, OrderToZoneGivesAGroupRoomToSpread) {
    const struct {
        int units;
        int16_t radius;
    } cases[] = {{1, 20}, {10, 20}, {30, 30}, {100, 55}};
    for (const auto& c : cases) {
        Restart();
        for (int i = 0; i < c.units; ++i)
            Place(PlasmaTank, 100 + i, 100, 0, 1, true);
        // The zone is a fresh variable in each round because OrderToZone writes the widened radius
        // back into it. A radius left over from the round before would spoil the next case.
        Zone zone{Vector3{1000, 1000, 0}, 20};

        OrderToZone(g, zone, 1, false);

        EXPECT_EQ(zone.Radius, c.radius) << c.units;
        // Indices start at 1 again after Restart, so the count of units is also the index of the
        // last one placed.
        const Unit& u = g.Units[c.units];
        EXPECT_EQ(u.OrderZone.Radius, c.radius) << c.units;
        EXPECT_EQ(u.Order, Moving);
        EXPECT_LT(GroundDistance(u.Destination, zone.Center), c.radius);
    }
}

TEST_F(Commands, OrderToZoneAttacksAnEnemyInsideOrMovesWhenToldToMoveOnly) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1, true);
    const int16_t bomber = Place(Deathblast, 100, 100, 125, 1, true);
    const int16_t enemy = Place(PlasmaTank, 1000, 1000, 0, 2);
    // The centre is 10 from the enemy, inside the radius of 20, so the zone holds a target without
    // being centred on it.
    Zone zone{Vector3{1000, 1010, 0}, 20};

    OrderToZone(g, zone, 1, false);

    EXPECT_EQ(g.Units[tank].Order, Attacking);
    EXPECT_EQ(g.Units[tank].Mode, ModeAttacking);
    EXPECT_EQ(g.Units[tank].Target, enemy);
    EXPECT_EQ(g.Units[bomber].Order, PerformingAirstrike);  // bombers fly an air strike
    EXPECT_EQ(g.Units[bomber].Target, enemy);

    // The same zone with the same enemy in it: the last argument alone turns the attack into a
    // move, for units that are already attacking.
    OrderToZone(g, zone, 1, true);

    EXPECT_EQ(g.Units[tank].Order, Moving);
    EXPECT_EQ(g.Units[tank].Mode, ModeMoving);
    EXPECT_LT(GroundDistance(g.Units[tank].Destination, zone.Center), 20);
}

TEST_F(Commands, ZoneWhoseOnlyEnemyIsOutOfReachChangesNoOrder) {
    // Tanks that try aircraft cannot engage an interceptor at 95; the reachable enemy outside the
    // zone is not looked at either.
    g.UnitTypes[PlasmaTank].AlsoAir = true;
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1, true);
    const int16_t mover = Place(PlasmaTank, 300, 100, 0, 1, true);
    g.Units[mover].Order = Moving;
    g.Units[mover].Destination = Vector3{400, 400, 0};
    Place(Interceptor, 1000, 1000, 95, 2);
    // This one is 300 from the centre, beyond the radius of 200.
    Place(PlasmaTank, 1300, 1000, 0, 2);
    Zone zone{Vector3{1000, 1000, 0}, 200};

    OrderToZone(g, zone, 1, false);

    EXPECT_EQ(g.Units[tank].Order, Standing);
    EXPECT_FLOAT_EQ(g.Units[tank].Destination.x, 100);
    EXPECT_EQ(g.Units[mover].Order, Moving);
    EXPECT_FLOAT_EQ(g.Units[mover].Destination.x, 400);
    // Although order and destination stay as they were, the clicked zone is still stored in both
    // units.
    for (int16_t u : {tank, mover}) {
        EXPECT_EQ(g.Units[u].Mode, ModeMoving);
        EXPECT_EQ(g.Units[u].OrderZone.Radius, 200);
        EXPECT_FLOAT_EQ(g.Units[u].OrderZone.Center.x, 1000);
    }
}

TEST_F(Commands, RetreatAttacksEnemiesNearTheCoreElseMovesHome) {
    const int16_t core = Place(Core, 1500, 1500, 20, 1);
    const int16_t tank = Place(PlasmaTank, 200, 200, 0, 1, true);

    IssueCommand(g, 1, CommandRetreat);
    EXPECT_EQ(g.Units[tank].Order, Moving);
    EXPECT_LT(GroundDistance(g.Units[tank].Destination, g.Units[core].Position), 300);

    // The raider is 100 from the core, inside the home zone's radius of 300, so the same command
    // now gives an attack on it.
    const int16_t raider = Place(PlasmaTank, 1600, 1500, 0, 2);
    IssueCommand(g, 1, CommandRetreat);
    EXPECT_EQ(g.Units[tank].Order, Attacking);
    EXPECT_EQ(g.Units[tank].Target, raider);
    EXPECT_EQ(g.Units[tank].OrderZone.Radius, 300);
}

TEST_F(Commands, DeployTurnsSelectedTurretModulesIntoTurrets) {
    const int16_t module = Place(TurretModule, 100, 100, 0, 1, true);
    const int16_t tank = Place(PlasmaTank, 120, 100, 0, 1, true);
    const int16_t other = Place(TurretModule, 140, 100, 0, 1);

    // Selection and type both have to match, and a deployed module keeps its index: the same slot
    // simply holds a Turret afterwards.
    DeploySelected(g, 1);

    EXPECT_EQ(g.Units[module].UnitType, Turret);
    EXPECT_EQ(g.Units[tank].UnitType, PlasmaTank);
    EXPECT_EQ(g.Units[other].UnitType, TurretModule);
}

TEST_F(Commands, AttackUnitTargetsOnlyWhereTheHeightBandReaches) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1, true);
    const int16_t platform = Place(Firestorm, 120, 100, 15, 1, true);
    // Set beforehand, so the check below shows that AttackUnit leaves this order in place, not
    // that it gives it.
    g.Units[tank].Order = Attacking;
    const int16_t enemy = Place(PlasmaTank, 400, 100, 0, 2);

    AttackUnit(g, 1, enemy);

    EXPECT_EQ(g.Units[tank].Mode, ModeAttacking);
    EXPECT_EQ(g.Units[tank].Target, enemy);
    EXPECT_EQ(g.Units[tank].Order, Attacking);
    EXPECT_EQ(g.Units[platform].Mode, ModeMoving);  // its band starts at 30
    EXPECT_EQ(g.Units[platform].Target, 0);
}

TEST_F(Commands, UnitCommandForOneUnitOfAnyOwner) {
    const int16_t core = Place(Core, 2000, 2000, 20, 2);
    const int16_t tank = Place(PlasmaTank, 200, 200, 0, 2);
    const int16_t harvester = Place(Scavenger, 220, 200, 10, 2);
    const int16_t phantom = Place(Phantom, 240, 200, 10, 2);
    Place(PlasmaTank, 2050, 2000, 0, 1);  // an enemy at home is not attacked

    // None of player 2's units is selected. Unlike the group retreat, this one moves home even
    // with an enemy 50 from the core.
    UnitCommand(g, 2, tank, CommandRetreat);
    const Unit& t = g.Units[tank];
    EXPECT_EQ(t.Order, Moving);
    EXPECT_EQ(t.Mode, ModeMoving);
    EXPECT_EQ(t.OrderZone.Radius, 300);
    EXPECT_FLOAT_EQ(t.OrderZone.Center.x, g.Units[core].Position.x);
    EXPECT_LT(GroundDistance(t.Destination, g.Units[core].Position), 300);

    UnitCommand(g, 2, tank, CommandHunt);
    UnitCommand(g, 2, harvester, CommandHunt);
    EXPECT_EQ(g.Units[tank].Order, Hunting);
    EXPECT_EQ(g.Units[harvester].Order, Harvesting);

    UnitCommand(g, 2, tank, CommandCloak);
    UnitCommand(g, 2, phantom, CommandCloak);
    EXPECT_FALSE(g.Units[tank].CloakWanted);
    EXPECT_TRUE(g.Units[phantom].CloakWanted);
    EXPECT_EQ(ActiveMessages(), 0);

    // A scatter needs a group to spread from, so for a single unit it leaves the hunt as it was.
    UnitCommand(g, 2, tank, CommandScatter);
    EXPECT_EQ(g.Units[tank].Order, Hunting);
}
