// The construction queues and the computer opponents in the state dump and the state hash.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/StateDump.h"
#include "shell/Game.h"
#include "shell/MainProcess.h"

namespace {

// Of three orders the first goes straight into building and the other two wait. Building is
// therefore 1 (Scavenger), QueueCount is 2, and Queue holds 3 and 9 (PlasmaTank and Firestorm).
TEST(StateDump, ShowsEveryConstructionQueueAndComputerMode) {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    OrderUnit(*g, 2, Scavenger);
    OrderUnit(*g, 2, PlasmaTank);
    OrderUnit(*g, 2, Firestorm);
    // Written directly, with no tick run afterwards to move it. A quarter is exact in a float, so
    // it can be compared with 0.25 below.
    g->ProductionQueues[2].Progress = 0.25f;
    g->AIMode[3] = AIAttacking;
    const DumpJson dump = DumpState(*g);

    // Queues are numbered from 1, so element 0 is queue 1 and element 1 is queue 2. An idle queue
    // is still listed, with an empty array for its orders.
    const DumpJson& queues = dump["ProductionQueues"];
    ASSERT_EQ(queues.size(), 5u);
    EXPECT_EQ(queues[0]["Index"], 1);
    EXPECT_EQ(queues[0]["Busy"], false);
    EXPECT_EQ(queues[0]["Queue"], DumpJson::array());
    const DumpJson& second = queues[1];
    EXPECT_EQ(second["Index"], 2);
    EXPECT_EQ(second["Busy"], true);
    EXPECT_EQ(second["Building"], 1);
    EXPECT_EQ(second["Progress"], 0.25);
    EXPECT_EQ(second["QueueCount"], 2);
    EXPECT_EQ(second["Queue"], DumpJson::array({3, 9}));

    // Modes are listed from player 1 on, so the one set for player 3 is the third entry;
    // AIAttacking is dumped as 2.
    EXPECT_EQ(dump["AIMode"], DumpJson::array({0, 0, 2, 0, 0}));
}

// Table entries outside the waiting orders count too: the first case writes Queue[1000] and leaves
// QueueCount alone. A new field of this state needs its own case here.
TEST(StateHash, ConstructionResearchAndComputerStateCount) {
    auto started = std::make_unique<Game>();
    StartUp(*started);
    const uint64_t base = StateHash(*started);
    const std::pair<const char*, std::function<void(Game&)>> changes[] = {
        {"Queue", [](Game& g) { g.ProductionQueues[5].Queue[1000] = PlasmaTank; }},
        {"QueueCount", [](Game& g) { g.ProductionQueues[1].QueueCount = 1; }},
        {"Building", [](Game& g) { g.ProductionQueues[3].Building = Firestorm; }},
        {"Progress", [](Game& g) { g.ProductionQueues[2].Progress = 0.01f; }},
        {"Busy", [](Game& g) { g.ProductionQueues[4].Busy = true; }},
        {"TechCost", [](Game& g) { g.TechCost[11] = 5; }},
        {"HarvesterCount", [](Game& g) { g.HarvesterCount = 2; }},
        {"WealthLevel", [](Game& g) { g.WealthLevel = 6; }},
        {"ForceStrength", [](Game& g) { g.ForceStrength = 19; }},
        {"AIMode", [](Game& g) { g.AIMode[5] = AIDefending; }},
        {"RoleCounts", [](Game& g) { g.RoleCounts[12] = 1; }},
        {"RoleGroups", [](Game& g) { g.RoleGroups[12][30] = 7; }},
    };
    for (const auto& [name, change] : changes) {
        // Copied from the started game, so the one change is all that can set its hash apart from
        // the base.
        auto g = std::make_unique<Game>(*started);
        change(*g);
        EXPECT_NE(StateHash(*g), base) << name;
    }
}

}  // namespace
