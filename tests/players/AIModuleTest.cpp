// The computer opponents: assessment, purchases with their random draws, group orders, alarm.
#include <gtest/gtest.h>

#include "players/EconomyFixture.h"

namespace {

// Places a unit at height 0 and returns its slot in Units, by which the tests find it again. A new
// opening fills slots 1 to 6, so the first unit added gets slot 7.
int16_t AddUnit(Game& g, uint8_t type, uint8_t owner, float x, float y) {
    Vector3 at{x, y, 0};
    return CreateUnit(g, type, at, owner);
}

TEST(ComputerOpponents, OpeningAssessments) {
    auto g = NewOpening();
    AssessPlayer(*g, 2);  // Core only
    EXPECT_EQ(g->ForceStrength, 10);
    EXPECT_EQ(g->HarvesterCount, 0);
    EXPECT_EQ(g->WealthLevel, 10);  // 2000 credits
    AssessPlayer(*g, 3);            // Core and three G20 Firestorms
    // The three platforms add 19 - 10 = 9 to the strength of a lone Core, 3 for each of them.
    EXPECT_EQ(g->ForceStrength, 19);
    EXPECT_EQ(g->HarvesterCount, 0);
}

// The passes stand for decisions with 0, 1 and then 2 Scavengers owned. The queue is emptied and
// the player reassessed each time, because ComputerDecide works from the counts that AssessPlayer
// leaves in the Game. With 0 or 1 a Scavenger starts and the combat unit waits; with 2 the combat
// unit itself starts and nothing waits.
TEST(ComputerOpponents, BuyScavengersUntilTheyOwnTwo) {
    for (uint8_t p : {uint8_t{2}, uint8_t{3}}) {
        auto g = NewOpening();
        const Vector3 core = g->Units[g->Players[p].CoreUnit].Position;
        for (int owned = 0; owned <= 2; ++owned) {
            g->ProductionQueues[p] = Production{};
            AssessPlayer(*g, p);
            ComputerDecide(*g, p);
            const Production& queue = g->ProductionQueues[p];
            // Idle: the first order starts at once, the combat unit waits behind it.
            EXPECT_TRUE(queue.Busy);
            EXPECT_EQ(queue.Building == Scavenger, owned < 2) << int(p) << " owns " << owned;
            EXPECT_EQ(queue.QueueCount, owned < 2 ? 1 : 0);
            EXPECT_EQ(g->AIMode[p], AIBuildingUp);  // too weak to attack
            AddUnit(*g, Scavenger, p, core.x, core.y);
        }
    }
}

TEST(ComputerOpponents, ManyUnitsPerHarvesterCallForAnotherHarvester) {
    struct Case {
        int16_t harvesters;
        int16_t strength;
        bool buys;
    };
    // The counts are written by hand, so no such units need to stand on the field. Below two
    // harvesters another is ordered even at strength 0. From two on, the cases fit a limit of 1000
    // strength for each harvester: 2000 for 2 is not over it, 2001 is, and 3000 for 3 is not.
    const Case cases[] = {{0, 0, true},     {1, 0, true},    {2, 0, false},
                          {2, 2000, false}, {2, 2001, true}, {3, 3000, false}};
    for (const Case& c : cases) {
        auto g = NewOpening();
        g->Players[2].Credits = 0;  // no combat purchase
        g->HarvesterCount = c.harvesters;
        g->ForceStrength = c.strength;
        g->WealthLevel = 0;
        ComputerDecide(*g, 2);
        // The order is taken with no credits at all, since payment falls due only as construction
        // advances.
        EXPECT_EQ(g->ProductionQueues[2].Busy, c.buys) << c.harvesters << " " << c.strength;
    }
}

TEST(ComputerOpponents, CombatPurchaseNeedsSixtyThreeCredits) {
    struct Case {
        float credits;
        uint8_t wealth;
        bool buys;
    };
    // The levels fit the whole part of log2(credits + 1): 62 + 1 = 63 gives 5, 63 + 1 = 64 gives
    // 6, and 2097151 + 1 = 2^21 gives 21. A combat unit is bought at levels 6 and 20, but not at 5
    // or 21.
    const Case cases[] = {
        {62, 5, false}, {63, 6, true}, {0, 0, false}, {2097150, 20, true}, {2097151, 21, false}};
    for (const Case& c : cases) {
        auto g = NewOpening();
        const Vector3 core = g->Units[2].Position;
        // With two harvesters no Scavenger is ordered, so Busy tells of the combat purchase alone.
        AddUnit(*g, Scavenger, 2, core.x, core.y);
        AddUnit(*g, Scavenger, 2, core.x, core.y);
        g->Players[2].Credits = c.credits;
        AssessPlayer(*g, 2);
        EXPECT_EQ(g->WealthLevel, c.wealth) << c.credits;
        ComputerDecide(*g, 2);
        const Production& queue = g->ProductionQueues[2];
        EXPECT_EQ(queue.Busy, c.buys) << c.credits;
        if (c.buys) {
            EXPECT_TRUE(queue.Building == PlasmaTank || queue.Building == Firestorm);
        }
    }
}

TEST(ComputerOpponents, DecisionDrawsComeInOrder) {
    // Draw 1 picks the combat unit, draw 2 the start of the role lists, draw 3 the attack test.
    bool sawAttack = false, sawWait = false, sawTank = false, sawFirestorm = false;
    auto probe = std::make_unique<Game>();  // only its generator is used
    // Tries at most 62 seeds and stops once both outcomes of both tests have come up. The check
    // after the loop fails if one never did, because the comparisons inside would then have
    // covered only part of the choices.
    for (uint32_t seed = 1; seed < 4000000 && !(sawAttack && sawWait && sawTank && sawFirestorm);
         seed += 65537) {
        auto g = NewOpening();
        g->RandomSeed = seed;
        AssessPlayer(*g, 3);
        // One above the strength at which WeakForcesNeverAttack expects no attack, so the third
        // draw decides. It is set after AssessPlayer, which would overwrite it.
        g->ForceStrength = 31;
        probe->RandomSeed = seed;
        const float combat = NextRandom(*probe);
        NextRandom(*probe);
        const float attack = NextRandom(*probe);
        ComputerDecide(*g, 3);
        // Player 3 owns no harvester, so a Scavenger starts at once and the combat unit is the
        // first entry waiting; waiting entries count from 1.
        const uint8_t bought = g->ProductionQueues[3].Queue[1];
        EXPECT_EQ(bought, combat > 0.2f ? PlasmaTank : Firestorm) << seed;
        EXPECT_EQ(g->AIMode[3], attack < 0.25f ? 2 : 0) << seed;
        // Equal seeds show that the assessment and the decision together drew exactly the three
        // numbers taken from the probe.
        EXPECT_EQ(g->RandomSeed, probe->RandomSeed);
        sawAttack |= attack < 0.25f;
        sawWait |= attack >= 0.25f;
        sawTank |= bought == PlasmaTank;
        sawFirestorm |= bought == Firestorm;
    }
    EXPECT_TRUE(sawAttack && sawWait && sawTank && sawFirestorm);
}

TEST(ComputerOpponents, WeakForcesNeverAttack) {
    auto g = NewOpening();
    // An attack comes up on a draw below 0.25, so if strength 30 allowed one, 200 decisions would
    // almost surely show it.
    for (int i = 0; i < 200; ++i) {
        g->ForceStrength = 30;
        g->WealthLevel = 0;
        ComputerDecide(*g, 2);
    }
    EXPECT_EQ(g->AIMode[2], AIBuildingUp);
}

TEST(ComputerOpponents, RoleGroupSendsAllButItsLastUnit) {
    struct Case {
        int tanks;
        int sent;
    };
    // A lone tank is the last of its group and stays; of 2 tanks one goes, of 5 four go.
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{5, 4}}) {
        auto g = NewOpening();
        for (int i = 0; i < c.tanks; ++i)
            AddUnit(*g, PlasmaTank, 2, 1400.0f + 10 * i, 600);
        UpdateRoleGroups(*g, 2, 1);
        // A wrong count ends the test here, since the loop below reads entries 1 to c.tanks as
        // unit slots.
        ASSERT_EQ(g->RoleCounts[RoleAssault], c.tanks);
        OrderRoleGroup(*g, 2, RoleAssault, CommandHunt, RoleAntiAir);
        int hunting = 0;
        for (int j = 1; j <= c.tanks; ++j) {
            const Unit& tank = g->Units[g->RoleGroups[RoleAssault][j]];
            if (tank.Order == Hunting) {
                ++hunting;
                EXPECT_EQ(tank.PreferredRole, RoleAntiAir);
            }
        }
        EXPECT_EQ(hunting, c.sent) << c.tanks;
        EXPECT_NE(g->Units[g->RoleGroups[RoleAssault][c.tanks]].Order,
                  Hunting);  // the last one stays behind
    }
}

TEST(ComputerOpponents, RoleListsStartAtUnitOneOrTwo) {
    // Player 2's Core is unit 2: listed from either start. A unit of player 2 in slot 1 is
    // listed only when the random start is 1.
    bool sawOne = false, sawTwo = false;
    auto probe = std::make_unique<Game>();
    for (uint32_t seed = 1; seed < 2000000 && !(sawOne && sawTwo); seed += 99991) {
        auto g = NewOpening();
        // Hands the human player's Core to player 2, so that slot 1 holds a unit that belongs in
        // the economy group.
        g->Units[1].Owner = 2;
        g->RandomSeed = seed;
        probe->RandomSeed = seed;
        const bool fromOne = NextRandom(*probe) < 0.5f;
        UpdateRoleGroups(*g, 2, 1);
        EXPECT_EQ(g->RoleCounts[RoleEconomy], fromOne ? 2 : 1) << seed;
        EXPECT_EQ(g->RoleGroups[RoleEconomy][1], fromOne ? 1 : 2) << seed;
        sawOne |= fromOne;
        sawTwo |= !fromOne;
    }
    EXPECT_TRUE(sawOne && sawTwo);
}

TEST(ComputerOpponents, RoleColumnHoldsTwentyNineUnits) {
    auto g = NewOpening();
    for (int i = 0; i < 40; ++i)
        AddUnit(*g, PlasmaTank, 2, 1400, 600);
    UpdateRoleGroups(*g, 2, 1);
    // The other 11 tanks are left out of the list.
    EXPECT_EQ(g->RoleCounts[RoleAssault], 29);
}

TEST(ComputerOpponents, AttackModeSendsTanksHuntingButKeepsDefencesHome) {
    auto g = NewOpening();
    for (int i = 0; i < 6; ++i)
        AddUnit(*g, PlasmaTank, 3, 1400, 1400);
    // Set by hand, so that the hunt does not depend on the random attack test.
    g->AIMode[3] = AIAttacking;
    AssessPlayer(*g, 3);
    ComputerDecide(*g, 3);
    int hunting = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& unit = g->Units[i];
        if (unit.Active == 0 || unit.Owner != 3)
            continue;
        if (unit.UnitType == PlasmaTank)
            hunting += unit.Order == Hunting;
        else
            EXPECT_NE(unit.Order, Hunting) << i;  // the Core and the anti-air platforms
    }
    // Six tanks less the last of their group.
    EXPECT_EQ(hunting, 5);
}

TEST(ComputerOpponents, AlarmGathersCombatUnitsAtTheCore) {
    auto g = NewOpening();
    const int16_t tank = AddUnit(*g, PlasmaTank, 3, 2500, 2500);
    const int16_t harvester = AddUnit(*g, Scavenger, 3, 2500, 2500);
    // An alert with AIDefending acts at once, without waiting for the next decision: it selects
    // the combat units and orders them off, and passes over the Core and the harvester.
    AlertComputer(*g, 3, AIDefending);
    EXPECT_EQ(g->AIMode[3], AIDefending);
    const Vector3 core = g->Units[3].Position;
    EXPECT_TRUE(g->Units[tank].Selected);
    EXPECT_TRUE(g->Units[4].Selected);  // an anti-air platform
    EXPECT_FALSE(g->Units[3].Selected);
    EXPECT_FALSE(g->Units[harvester].Selected);
    // No enemy near the Core: the tank moves into the circle of 300 around it.
    EXPECT_EQ(g->Units[tank].Order, Moving);
    EXPECT_LT(Distance3(g->Units[tank].Destination, core, true), 300.0f);
    EXPECT_EQ(g->Units[harvester].Order, Standing);

    AlertComputer(*g, 2, AIAttacking);  // any other mode only records it
    EXPECT_EQ(g->AIMode[2], AIAttacking);
}

TEST(ComputerOpponents, DecideOnEveryHundredthTick) {
    auto g = NewOpening();
    for (int16_t tick : {int16_t{1}, int16_t{99}, int16_t{101}, int16_t{550}}) {
        g->TickCount = tick;
        // A decision draws random numbers, so an unchanged seed shows that none was made.
        const uint32_t seed = g->RandomSeed;
        ComputerPlayersStep(*g);
        EXPECT_EQ(g->RandomSeed, seed) << tick;
        EXPECT_FALSE(g->ProductionQueues[2].Busy) << tick;
    }
    // Multiples of 100 bring a decision, and 0 counts as one of them.
    for (int16_t tick : {int16_t{100}, int16_t{0}, int16_t{900}}) {
        g->TickCount = tick;
        g->ProductionQueues[2] = Production{};
        ComputerPlayersStep(*g);
        EXPECT_TRUE(g->ProductionQueues[2].Busy) << tick;
        EXPECT_TRUE(g->ProductionQueues[3].Busy) << tick;
        EXPECT_FALSE(g->ProductionQueues[1].Busy) << tick;  // the human player decides alone
    }
    g->Players[3].InGame = false;  // a defeated computer player stops acting
    g->ProductionQueues[3] = Production{};
    g->TickCount = 200;
    ComputerPlayersStep(*g);
    EXPECT_FALSE(g->ProductionQueues[3].Busy);
}

TEST(ComputerOpponents, FirstDecisionOnTheHundredthTick) {
    auto g = NewOpening();
    // These are whole ticks, not the computer players' step alone, so the tick counter has to
    // advance by itself to bring the decision on the 100th.
    for (int tick = 1; tick < 100; ++tick)
        RunTick(*g);
    EXPECT_FALSE(g->ProductionQueues[2].Busy);
    RunTick(*g);
    EXPECT_TRUE(g->ProductionQueues[2].Busy);
    EXPECT_EQ(g->ProductionQueues[2].Building, Scavenger);
}

}  // namespace
