// The order executor: thinks and unit events.
#include <cmath>
#include <vector>

#include "orders/OrdersFixture.h"

using namespace orders_test;

namespace {

// These tests set up a unit's order, mode and target by hand and then call the executor on it,
// mostly for one unit at a time. UnitThink picks targets and destinations from the current order,
// UnitEvent reacts to arrival, a shot, a hit or a lost target, and RunOrders shares the thinks out
// over the ticks. Several tests call them in turn on the same unit, so each step starts from the
// state the last one left. Target is a unit index, except while harvesting, when it is the index
// of a quark piece.
class OrderExecutor : public OrdersFixture {};

float GroundDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

TEST_F(OrderExecutor, ThinksAreStaggeredOverTwentyFiveTicks) {
    // A standing unit that thinks drops to Mode 0.
    for (int i = 1; i <= 32; ++i)
        Place(ReaverTank, 100 + 10 * i, 100, 0, 1);
    // Nothing sets the mode back between the ticks, so the list grows: it holds every unit that
    // has thought so far, not just those of the last tick.
    const auto thinking = [&] {
        std::vector<int> units;
        for (int i = 1; i <= 32; ++i)
            if (g.Units[i].Mode == ModeIdle)
                units.push_back(i);
        return units;
    };

    // Units 25 apart think together: tick 6 takes 7 and 32. Tick 7 takes 8, whose partner would be
    // 33, but only 32 units were placed.
    g.TickCount = 6;
    RunOrders(g);
    EXPECT_EQ(thinking(), (std::vector<int>{7, 32}));

    g.TickCount = 7;
    RunOrders(g);
    EXPECT_EQ(thinking(), (std::vector<int>{7, 8, 32}));
}

TEST_F(OrderExecutor, StandingUnitHitAttacksNearestEnemyThenStopsAtItsNextThink) {
    const int16_t reaver = Place(ReaverTank, 100, 100, 0, 1);  // no AutoEngage
    Place(PlasmaTank, 2500, 2500, 0, 2);
    // It is 1700 away against about 3394 for the other enemy, far outside any attack distance used
    // here. A hit makes the unit answer regardless of that distance.
    const int16_t nearest = Place(PlasmaTank, 1800, 100, 0, 3);
    g.Units[reaver].Destination = Vector3{300, 300, 0};

    UnitEvent(g, reaver, EventHit);
    EXPECT_EQ(g.Units[reaver].Mode, ModeAttacking);
    EXPECT_EQ(g.Units[reaver].Target, nearest);
    EXPECT_EQ(g.Units[reaver].Order, Standing);

    // The think of a standing unit without AutoEngage drops the attack and pulls the destination
    // back to where the unit stands, in place of (300, 300).
    UnitThink(g, reaver);
    EXPECT_EQ(g.Units[reaver].Mode, ModeIdle);
    EXPECT_FLOAT_EQ(g.Units[reaver].Destination.x, 100);
    EXPECT_FLOAT_EQ(g.Units[reaver].Destination.y, 100);
}

TEST_F(OrderExecutor, StandingAutoEngageUnitLooksWithinItsAttackDistance) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1);  // AttackDistance 200
    const int16_t harvester = Place(Scavenger, 140, 100, 10, 1);
    // This enemy is 210 from the tank, just beyond its 200; the one placed later is 190 away and
    // gets attacked.
    Place(PlasmaTank, 310, 100, 0, 2);

    UnitThink(g, tank);
    UnitThink(g, harvester);
    EXPECT_EQ(g.Units[tank].Mode, ModeMoving);
    EXPECT_EQ(g.Units[harvester].Order, Harvesting);  // a standing harvester goes back to work

    const int16_t close = Place(PlasmaTank, 290, 100, 0, 2);
    UnitThink(g, tank);
    EXPECT_EQ(g.Units[tank].Mode, ModeAttacking);
    EXPECT_EQ(g.Units[tank].Target, close);
    EXPECT_EQ(g.Units[tank].Order, Standing);
}

TEST_F(OrderExecutor, HunterWithNoEnemyEndsItsThinkInModeOne) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1);
    Place(PlasmaTank, 300, 100, 0, 1);
    g.Units[tank].Order = Hunting;
    // Starting in attack mode makes the fall back to ModeMoving visible. The other tank is of the
    // same player and so is no target.
    g.Units[tank].Mode = ModeAttacking;

    UnitThink(g, tank);

    EXPECT_EQ(g.Units[tank].Mode, ModeMoving);
    EXPECT_EQ(g.Units[tank].Order, Hunting);
    EXPECT_FLOAT_EQ(g.Units[tank].Destination.x, 100);
}

TEST_F(OrderExecutor, HunterTakesUpPositionAtItsAttackDistance) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1);  // spread 20
    const int16_t enemy = Place(PlasmaTank, 1100, 100, 0, 2);
    g.Units[tank].Order = Hunting;

    UnitThink(g, tank);

    const Unit& u = g.Units[tank];
    EXPECT_EQ(u.Mode, ModeAttacking);
    EXPECT_EQ(u.Target, enemy);
    EXPECT_NEAR(GroundDistance(u.Destination, g.Units[enemy].Position), 200, 0.01);
    // Towards the hunter, turned by at most 10 degrees.
    EXPECT_LT(u.Destination.x, 1100 - 200 * std::cos(10.5 * RadiansPerDegree));
    EXPECT_EQ(u.Destination.z, 0);
}

TEST_F(OrderExecutor, HunterWithPreferredRoleSearchesThatRoleWithin400) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1);
    Place(PlasmaTank, 150, 100, 0, 2);
    // The platform is 350 away and is chosen over the plain tank at 50, because the preferred role
    // narrows the search.
    const int16_t platform = Place(Firestorm, 450, 100, 15, 2);
    g.Units[tank].Order = Hunting;
    g.Units[tank].PreferredRole = RoleAntiAir;

    UnitThink(g, tank);
    EXPECT_EQ(g.Units[tank].Target, platform);

    // Now it is 420 away, past the limit of 400. The hunter does not fall back on the near tank of
    // another role, but goes without a target.
    g.Units[platform].Position.x = 520;
    UnitThink(g, tank);
    EXPECT_EQ(g.Units[tank].Mode, ModeMoving);
}

TEST_F(OrderExecutor, AttackerHoldsWhileInRangeAndFollowsWhenOutOfIt) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1);
    const int16_t enemy = Place(PlasmaTank, 250, 100, 0, 2);
    Unit& u = g.Units[tank];
    u.Order = Attacking;
    u.Mode = ModeAttacking;
    u.Target = enemy;
    u.Destination = Vector3{120, 120, 0};

    UnitThink(g, tank);
    EXPECT_TRUE(InAttackRange(g, tank));
    EXPECT_FLOAT_EQ(u.Destination.x, 120);

    // The gap grows from 150 to 400 against an attack distance of 200. Only now does the think
    // replace the destination, with a point 200 from the enemy.
    g.Units[enemy].Position.x = 500;
    UnitThink(g, tank);
    EXPECT_FALSE(InAttackRange(g, tank));
    EXPECT_NEAR(GroundDistance(u.Destination, g.Units[enemy].Position), 200, 0.01);
}

TEST_F(OrderExecutor, AttackerWhoseTargetCloaksDropsItAndMovesOn) {
    const int16_t tank = Place(PlasmaTank, 100, 100, 0, 1);
    const int16_t phantom = Place(Phantom, 600, 400, 10, 2);
    Unit& u = g.Units[tank];
    u.Order = Attacking;
    u.Mode = ModeAttacking;
    u.Target = phantom;
    u.Destination = Vector3{300, 200, 0};
    // The attacker loses sight of its target, so its order becomes a move whose zone is centred on
    // the target's position, while the destination it already had is kept.
    g.Units[phantom].Cloaked = true;

    UnitThink(g, tank);

    EXPECT_EQ(u.Order, Moving);
    EXPECT_EQ(u.Mode, ModeMoving);
    EXPECT_EQ(u.Target, 0);
    EXPECT_FLOAT_EQ(u.OrderZone.Center.x, 600);
    EXPECT_FLOAT_EQ(u.OrderZone.Center.y, 400);
    EXPECT_FLOAT_EQ(u.Destination.x, 300);
}

TEST_F(OrderExecutor, HarvesterGoesForTheNearestPieceAndHomeWhenFull) {
    const int16_t core = Place(Core, 100, 100, 20, 1);
    const int16_t harvester = Place(Scavenger, 1000, 1000, 10, 1);
    Unit& u = g.Units[harvester];
    u.Order = Harvesting;
    // The far piece, 450 away, sits in a lower slot than the near one at 300, so taking the first
    // piece found would fail the test.
    auto& far = g.QuarkPieces[3];
    far.Active = true;
    far.Position = Vector3{1000, 1450, 0};
    auto& near = g.QuarkPieces[7];
    near.Active = true;
    near.Position = Vector3{1300, 1000, 0};

    UnitThink(g, harvester);
    EXPECT_EQ(u.Mode, ModeHarvesting);
    EXPECT_EQ(u.Target, 7);
    // AttackDistance -2: the destination lies just beyond the piece.
    EXPECT_GT(u.Destination.x, 1300);
    EXPECT_NEAR(Distance3(u.Destination, near.Position, false), 2, 1e-3);

    // A full hold takes two thinks: the first changes only the order, and the second picks the
    // core as target and destination.
    u.Cargo = g.UnitTypes[Scavenger].CargoCapacity;
    UnitThink(g, harvester);
    EXPECT_EQ(u.Order, ReturningHarvest);
    UnitThink(g, harvester);
    EXPECT_EQ(u.Mode, ModeAttacking);
    EXPECT_EQ(u.Target, core);
    EXPECT_NEAR(Distance3(u.Destination, g.Units[core].Position, false), 0, 1e-3);

    // Unloading is played by hand here; the next think sees the empty hold and goes back to
    // harvesting.
    u.Cargo = 0;
    UnitThink(g, harvester);
    EXPECT_EQ(u.Order, Harvesting);
}

TEST_F(OrderExecutor, HarvesterFindsNoPieceFrom500On) {
    const int16_t harvester = Place(Scavenger, 1000, 1000, 0, 1);
    g.Units[harvester].Order = Harvesting;
    g.QuarkPieces[0].Active = true;
    // Exactly 500 away, which is already too far: the limit itself is excluded, while 499.4 below
    // is accepted.
    g.QuarkPieces[0].Position = Vector3{1500, 1000, 0};

    UnitThink(g, harvester);
    EXPECT_EQ(g.Units[harvester].Mode, ModeMoving);

    // MaxQuarkPieces is itself a valid slot, so a search that stopped one short of it would miss
    // this piece.
    g.QuarkPieces[MaxQuarkPieces].Active = true;
    g.QuarkPieces[MaxQuarkPieces].Position = Vector3{1000, 1499.4f, 0};
    UnitThink(g, harvester);
    EXPECT_EQ(g.Units[harvester].Mode, ModeHarvesting);
    EXPECT_EQ(g.Units[harvester].Target, MaxQuarkPieces);
}

TEST_F(OrderExecutor, BombBayIsRefilledOnTheEmptyingShot) {
    const struct {
        int32_t order;
        uint8_t bombs;
        uint8_t bombsAfter;
        int32_t orderAfter;
    } cases[] = {
        {13, 0, 4, 13},  // refilled, no new run outside DroppingBombs
        {14, 0, 4, 15},  // refilled and turning for another pass
        {14, 2, 2, 14},  // bombs left: nothing
    };
    for (const auto& c : cases) {
        Restart();
        const int16_t bomber = Place(Deathblast, 100, 100, 125, 1);
        const int16_t target = Place(PlasmaTank, 700, 100, 0, 2);
        Unit& u = g.Units[bomber];
        u.Order = c.order;
        u.Mode = ModeAttacking;
        u.Target = target;
        u.Bombs = c.bombs;
        // A copy, since the event may overwrite the destination that it is compared with below.
        const Vector3 before = u.Destination;

        UnitEvent(g, bomber, EventFired);

        EXPECT_EQ(u.Bombs, c.bombsAfter) << c.order << " " << int(c.bombs);
        EXPECT_EQ(u.Order, c.orderAfter) << c.order << " " << int(c.bombs);
        // The bound comes to 700 + 1000 x 0.857 x 0.9, about 1471, a tenth below what the widest
        // turn would give.
        if (c.orderAfter == 15) {
            // 1000 beyond the target with up to 30 degrees of spread, at the bomber's heights.
            EXPECT_GT(u.Destination.x, 700 + 1000 * std::cos(31 * RadiansPerDegree) * 0.9);
            EXPECT_EQ(u.Destination.z, 125);
        } else {
            EXPECT_FLOAT_EQ(u.Destination.x, before.x);
        }
    }

    const int16_t tank = Place(PlasmaTank, 100, 300, 0, 1);
    // An empty bay on a unit that is no bomber stays empty, so the refill depends on the type and
    // not just on the count.
    g.Units[tank].Bombs = 0;
    UnitEvent(g, tank, EventFired);
    EXPECT_EQ(g.Units[tank].Bombs, 0);
}

TEST_F(OrderExecutor, ArrivalEndsMovesAndTurnsAirStrikes) {
    const int16_t target = Place(PlasmaTank, 1000, 1000, 0, 2);
    // Each call places a new bomber, 390 short of the target, which is the bomb-run distance, so
    // the cases do not disturb one another.
    const auto arrive = [&](int32_t order) {
        const int16_t u = Place(Deathblast, 610, 1000, 125, 1);
        g.Units[u].Order = order;
        g.Units[u].Mode = ModeAttacking;
        g.Units[u].Target = target;
        g.Units[u].Destination = Vector3{620, 1000, 125};
        UnitEvent(g, u, EventArrived);
        return u;
    };

    // These orders end on arrival, but the mode is left alone: the unit stands and still has
    // ModeAttacking.
    for (int32_t order : {0, 1, 6}) {
        const Unit& u = g.Units[arrive(order)];
        EXPECT_EQ(u.Order, Standing) << order;
        EXPECT_EQ(u.Mode, ModeAttacking) << order;
    }
    const int16_t tank = Place(PlasmaTank, 500, 500, 0, 1);
    g.Units[tank].Order = Moving;
    g.Units[tank].Destination = Vector3{510, 500, 0};
    UnitEvent(g, tank, EventArrived);
    EXPECT_EQ(g.Units[tank].Order, Standing);
    EXPECT_FLOAT_EQ(g.Units[tank].Destination.x, 500);  // stopped where it stands

    const Unit& over = g.Units[arrive(13)];
    EXPECT_EQ(over.Order, DroppingBombs);
    EXPECT_GT(over.Destination.x, 1900);  // straight over the target, 1000 beyond it
    EXPECT_NEAR(over.Destination.y, 1000, 1);
    EXPECT_EQ(over.Destination.z, 125);

    // After the turn the bomber heads for the target itself, height 0 included; the approach point
    // at cruising height is worked out by a think, and none has run here.
    const Unit& back = g.Units[arrive(15)];
    EXPECT_EQ(back.Order, PerformingAirstrike);
    EXPECT_FLOAT_EQ(back.Destination.x, 1000);
    EXPECT_FLOAT_EQ(back.Destination.z, 0);

    // An attacker that arrives keeps both its order and its destination, since reaching its
    // position does not end the attack.
    const Unit& other = g.Units[arrive(5)];
    EXPECT_EQ(other.Order, Attacking);
    EXPECT_FLOAT_EQ(other.Destination.x, 620);
}

TEST_F(OrderExecutor, HitOnAComputerCoreRaisesItsAlarm) {
    const int16_t human = Place(Core, 300, 300, 20, 1);
    const int16_t computer = Place(Core, 2500, 2500, 20, 2);
    // Both players start in the same mode, so the different outcome comes from player 1 being
    // human and player 2 a computer.
    g.AIMode[1] = AIAttacking;
    g.AIMode[2] = AIAttacking;

    UnitEvent(g, human, EventHit);
    EXPECT_EQ(g.AIMode[1], AIAttacking);
    UnitEvent(g, computer, EventHit);
    EXPECT_EQ(g.AIMode[2], AIDefending);
}

TEST_F(OrderExecutor, TargetRemovedByOrder) {
    const int16_t core = Place(Core, 300, 300, 20, 1);
    const int16_t attacker = Place(PlasmaTank, 1000, 1000, 0, 1);  // AttackDistance 200
    const int16_t bomber = Place(Deathblast, 1000, 1000, 125, 1);
    const int16_t hunter = Place(PlasmaTank, 1000, 1020, 0, 1);
    g.Units[attacker].Order = Attacking;
    g.Units[bomber].Order = DroppingBombs;
    g.Units[hunter].Order = Hunting;
    // It is 290 from the attacker, inside 1.5 x 200 = 300. Moved to x 1310 later on, it is 310
    // away and no longer taken.
    const int16_t next = Place(PlasmaTank, 1290, 1000, 0, 2);

    for (int16_t u : {attacker, bomber, hunter})
        UnitEvent(g, u, EventTargetRemoved);

    EXPECT_EQ(g.Units[attacker].Target, next);  // within 1.5 x its attack distance
    EXPECT_EQ(g.Units[attacker].Mode, ModeAttacking);
    EXPECT_EQ(g.Units[bomber].Order, Moving);  // air strike over: home
    EXPECT_EQ(g.Units[bomber].OrderZone.Radius, 300);
    EXPECT_LT(GroundDistance(g.Units[bomber].Destination, g.Units[core].Position), 300);
    EXPECT_EQ(g.Units[hunter].Order, Hunting);
    // The hunter does not pick a new target in the event, though an enemy is near; its order
    // stays, and finding one is left to its next think.
    EXPECT_EQ(g.Units[hunter].Mode, ModeMoving);

    g.Units[next].Position.x = 1310;
    UnitEvent(g, attacker, EventTargetRemoved);
    EXPECT_EQ(g.Units[attacker].Mode, ModeMoving);
}
