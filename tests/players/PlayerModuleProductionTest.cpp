// Construction queues: ordering, paying tick by tick, completing at the Core, cancelling.
#include <gtest/gtest.h>

#include "math/Math.h"
#include "players/EconomyFixture.h"

namespace {

// Runs the construction step until the unit under construction is finished; returns the steps.
int BuildToCompletion(Game& g, uint8_t p) {
    // Counts construction steps alone, not whole game ticks. The limit of 10000 ends the loop when
    // a build stalls, for example for lack of credits, so that the test fails on its checks and
    // does not hang.
    int steps = 0;
    while (g.ProductionQueues[p].Busy && steps < 10000) {
        ProductionStep(g, p);
        ++steps;
    }
    return steps;
}

TEST(Production, PlasmaTankTakesAboutHundredStepsAndCostsTwoHundred) {
    auto g = NewOpening();
    const float before = g->Players[Human].Credits;
    OrderUnit(*g, Human, PlasmaTank);
    // A reference, so the checks further down see the queue as it is after each step.
    const Production& queue = g->ProductionQueues[Human];
    ASSERT_TRUE(queue.Busy);
    EXPECT_EQ(queue.Building, PlasmaTank);
    EXPECT_EQ(queue.QueueCount, 0);  // started at once, nothing waits

    ProductionStep(*g, Human);
    EXPECT_NEAR(before - g->Players[Human].Credits, 2.0f, 1e-4f);  // 2 credits per tick

    // The 1 is the step already taken above. At 2 of 200 credits a step the build needs 100 steps;
    // the range up to 101 leaves room for the rounding of the added-up progress.
    const int steps = 1 + BuildToCompletion(*g, Human);
    EXPECT_GE(steps, 100);
    EXPECT_LE(steps, 101);
    EXPECT_NEAR(before - g->Players[Human].Credits, 200.0f, 0.01f);
    EXPECT_FALSE(queue.Busy);
    EXPECT_EQ(queue.Progress, 0.0f);
    EXPECT_EQ(queue.Building, PlasmaTank);  // keeps the type last built

    // The new tank leaves the Core for a point within 150 of it, at its cruising height.
    ASSERT_EQ(CountUnits(*g, Human, PlasmaTank), 1);
    const Unit& core = g->Units[g->Players[Human].CoreUnit];
    // The opening's units hold slots 1 to 6, so the first unit built lands in 7.
    const Unit& tank = g->Units[7];
    EXPECT_EQ(tank.UnitType, PlasmaTank);
    EXPECT_EQ(tank.Order, Moving);
    EXPECT_EQ(tank.Mode, ModeMoving);
    EXPECT_FALSE(tank.CloakWanted);
    EXPECT_FLOAT_EQ(tank.Position.x, core.Position.x);
    EXPECT_LE(Distance3(tank.Destination, core.Destination, true), 150.0f);
    EXPECT_EQ(tank.Destination.z, 0.0f);
    EXPECT_GT(tank.Squad, 0);
    EXPECT_NE(FindMessage(*g, "Construction Complete"), nullptr);
}

TEST(Production, StallsWithoutCreditsAndResumesWhenTheyComeIn) {
    auto g = NewOpening();
    OrderUnit(*g, Human, PlasmaTank);
    ProductionStep(*g, Human);
    const float progress = g->ProductionQueues[Human].Progress;

    g->Players[Human].Credits = 1.5f;  // a tick's share is 2
    for (int i = 0; i < 50; ++i)
        ProductionStep(*g, Human);
    // Compared exactly, because a step that cannot pay its full share must leave progress alone
    // and must not take the 1.5 credits as part payment.
    EXPECT_EQ(g->ProductionQueues[Human].Progress, progress);
    EXPECT_EQ(g->Players[Human].Credits, 1.5f);

    g->Players[Human].Credits = 2.5f;
    ProductionStep(*g, Human);
    EXPECT_GT(g->ProductionQueues[Human].Progress, progress);
    // One share of 2 is taken from 2.5 as soon as it can be met in full.
    EXPECT_NEAR(g->Players[Human].Credits, 0.5f, 1e-5f);
}

TEST(Production, OrdersWhileBusyWaitAndStartTheTickAfterACompletion) {
    auto g = NewOpening();
    OrderUnit(*g, Human, PlasmaTank);
    OrderUnit(*g, Human, Firestorm);
    OrderUnit(*g, Human, PlasmaTank);
    const Production& queue = g->ProductionQueues[Human];
    // The first order went straight into construction, so only the other two wait.
    EXPECT_EQ(queue.QueueCount, 2);
    EXPECT_EQ(queue.Queue[1], Firestorm);
    EXPECT_EQ(queue.Queue[2], PlasmaTank);
    EXPECT_EQ(queue.Queue[3], 0);

    BuildToCompletion(*g, Human);
    EXPECT_FALSE(queue.Busy);  // a completion and the next start never share a tick
    // This step only moves the first waiting entry into construction and closes up the rest.
    // Progress is still 0 after it, so building begins with the step that follows.
    ProductionStep(*g, Human);
    EXPECT_TRUE(queue.Busy);
    EXPECT_EQ(queue.Building, Firestorm);
    EXPECT_EQ(queue.Progress, 0.0f);
    EXPECT_EQ(queue.QueueCount, 1);
    EXPECT_EQ(queue.Queue[1], PlasmaTank);
    EXPECT_EQ(queue.Queue[2], 0);
}

TEST(Production, FinishedHarvesterGoesStraightToWork) {
    auto g = NewOpening();
    OrderUnit(*g, Human, Scavenger);
    BuildToCompletion(*g, Human);
    ASSERT_EQ(CountUnits(*g, Human, Scavenger), 1);
    // A harvester gets the order to harvest, where a finished tank is sent to a point near the
    // Core.
    EXPECT_EQ(g->Units[7].Order, Harvesting);
}

TEST(Production, CancellingAtFortyPercentRefundsThreeQuartersOfThePaidShare) {
    auto g = NewOpening();
    OrderUnit(*g, Human, PlasmaTank);
    // The refund is worked out from progress, not from a record of payments: 0.75 x 200 x 0.4 =
    // 60, although no step was run here.
    g->ProductionQueues[Human].Progress = 0.4f;
    const float before = g->Players[Human].Credits;
    CancelUnit(*g, Human, PlasmaTank);
    EXPECT_NEAR(g->Players[Human].Credits - before, 60.0f, 1e-3f);
    EXPECT_FALSE(g->ProductionQueues[Human].Busy);
    EXPECT_EQ(g->ProductionQueues[Human].Progress, 0.0f);
    EXPECT_NE(FindMessage(*g, "+ 60"), nullptr);
}

TEST(Production, RefundShowsItsWholePartAndNothingBelowOne) {
    struct Case {
        float progress;
        const char* text;  // nullptr: no message
    };
    // Cost 200: 0.75 x 200 x progress.
    const Case cases[] = {{0.5f, "+ 75"}, {0.0066f, nullptr}, {0.0067f, "+ 1"}, {0.011f, "+ 1"}};
    // The whole part of 150 x progress is shown: 0.0066 gives 0.99 and no message, 0.0067 gives
    // 1.005 and "+ 1", and 0.011 gives 1.65 and still "+ 1".
    for (const Case& c : cases) {
        auto g = NewOpening();
        OrderUnit(*g, Human, PlasmaTank);
        g->ProductionQueues[Human].Progress = c.progress;
        CancelConstruction(*g, Human);
        bool any = false;
        // Looks for a text that begins with a plus sign, whatever the amount, so that a message
        // such as "+ 0" would be found too.
        for (const Message& m : g->Messages)
            any = any || (m.Active && m.Text.rfind('+', 0) == 0);
        if (c.text) {
            EXPECT_NE(FindMessage(*g, c.text), nullptr) << c.progress;
        } else {
            EXPECT_FALSE(any) << c.progress;
        }
    }
}

TEST(Production, CancelTakesTheUnitUnderConstructionBeforeAWaitingOne) {
    auto g = NewOpening();
    OrderUnit(*g, Human, PlasmaTank);
    OrderUnit(*g, Human, Firestorm);
    OrderUnit(*g, Human, PlasmaTank);
    OrderUnit(*g, Human, Firestorm);
    const Production& queue = g->ProductionQueues[Human];

    // Takes the tank being built and leaves the waiting Firestorm, tank and Firestorm as they are.
    // Nothing moves up until the next ProductionStep, so the queue is idle for the second cancel.
    CancelUnit(*g, Human, PlasmaTank);
    EXPECT_FALSE(queue.Busy);
    EXPECT_EQ(queue.QueueCount, 3);

    // Now idle: the first waiting tank goes, for nothing, and the rest closes up.
    const float before = g->Players[Human].Credits;
    CancelUnit(*g, Human, PlasmaTank);
    EXPECT_EQ(g->Players[Human].Credits, before);
    EXPECT_EQ(queue.QueueCount, 2);
    EXPECT_EQ(queue.Queue[1], Firestorm);
    EXPECT_EQ(queue.Queue[2], Firestorm);
    EXPECT_EQ(queue.Queue[3], 0);

    CancelUnit(*g, Human, PlasmaTank);  // none left: nothing changes
    EXPECT_EQ(queue.QueueCount, 2);
}

TEST(Production, ClearQueueKeepsTheUnitUnderConstruction) {
    auto g = NewOpening();
    OrderUnit(*g, Human, PlasmaTank);
    OrderUnit(*g, Human, Firestorm);
    OrderUnit(*g, Human, Firestorm);
    ClearQueue(*g, Human);
    const Production& queue = g->ProductionQueues[Human];
    EXPECT_EQ(queue.QueueCount, 0);
    EXPECT_EQ(queue.Queue[1], 0);
    EXPECT_TRUE(queue.Busy);
    BuildToCompletion(*g, Human);
    EXPECT_EQ(CountUnits(*g, Human, PlasmaTank), 1);
    // With the queue cleared, the step that would start the next unit finds none.
    ProductionStep(*g, Human);
    EXPECT_FALSE(queue.Busy);  // nothing left to start
}

TEST(Production, AFullQueueRefusesTheOrder) {
    auto g = NewOpening();
    OrderUnit(*g, Human, PlasmaTank);
    // The tank is under construction and takes up no waiting entry, so MaxQueue further orders
    // still fit.
    for (int i = 0; i < MaxQueue; ++i)
        OrderUnit(*g, Human, Firestorm);
    Production& queue = g->ProductionQueues[Human];
    ASSERT_EQ(queue.QueueCount, MaxQueue);
    OrderUnit(*g, Human, Scavenger);
    EXPECT_EQ(queue.QueueCount, MaxQueue);
    EXPECT_EQ(queue.Queue[MaxQueue], Firestorm);

    // Cancelling from a full queue leaves no copy of the last entry behind.
    queue.Queue[MaxQueue] = PlasmaTank;
    // The tank written into the last entry serves as a marker. Removing the first Firestorm moves
    // every later entry down by one, so the marker must turn up at MaxQueue - 1 and the last entry
    // must read 0.
    CancelUnit(*g, Human, Firestorm);
    EXPECT_EQ(queue.QueueCount, MaxQueue - 1);
    EXPECT_EQ(queue.Queue[MaxQueue - 1], PlasmaTank);
    EXPECT_EQ(queue.Queue[MaxQueue], 0);
}

TEST(Production, TypesThatCanNeverBeBuiltAreNotOrdered) {
    auto g = NewOpening();
    // UnitTypeCount and 255 lie past the last unit type, so the order must be refused by range as
    // well as by type.
    for (uint8_t t :
         {uint8_t{Core}, uint8_t{Troops}, uint8_t{Unused24}, UnitTypeCount, uint8_t{255}}) {
        OrderUnit(*g, Human, t);
        EXPECT_FALSE(g->ProductionQueues[Human].Busy) << int(t);
    }
}

TEST(Production, AFinishedUnitWaitsInTheCoreWhileTheUnitTableIsFull) {
    auto g = NewOpening();
    OrderUnit(*g, Human, PlasmaTank);
    // Half a percent is left to build, so one step finishes the tank and costs 200 x 0.005 = 1
    // credit, not the usual share of 2.
    g->ProductionQueues[Human].Progress = 0.995f;
    FillUnitTable(*g);
    const float before = g->Players[Human].Credits;
    ProductionStep(*g, Human);
    // The second step finds the unit finished but still without a slot; it tries again and takes
    // no more credits.
    ProductionStep(*g, Human);
    const Production& queue = g->ProductionQueues[Human];
    EXPECT_TRUE(queue.Busy);
    EXPECT_GE(queue.Progress, 1.0f);
    EXPECT_NEAR(before - g->Players[Human].Credits, 1.0f, 1e-3f);  // the last share, paid once

    // Opens the one free slot in the table, so the waiting tank can only go there.
    g->Units[200].Active = 0;
    ProductionStep(*g, Human);
    EXPECT_FALSE(queue.Busy);
    EXPECT_EQ(g->Units[200].UnitType, PlasmaTank);
    EXPECT_EQ(g->Units[200].Owner, Human);
    EXPECT_NEAR(before - g->Players[Human].Credits, 1.0f, 1e-3f);
}

TEST(Production, ComputerPlayersShowNoCompletionMessage) {
    auto g = NewOpening();
    OrderUnit(*g, 2, PlasmaTank);
    BuildToCompletion(*g, 2);
    // The tank is there, so the absent message is not due to a build that never finished.
    EXPECT_EQ(CountUnits(*g, 2, PlasmaTank), 1);
    EXPECT_EQ(FindMessage(*g, "Construction Complete"), nullptr);
}

}  // namespace
