/*
 * Checks the players' records at the start of a game, the count of a player's selected units, and
 * what a defeat takes away. Each test makes a world of its own and reads the results straight from
 * the Game that the tested functions change. Units created there fill the slots from 1 upwards, so
 * the tests name them by the order in which they were created.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "players/PlayerModule.h"

TEST(Players, OpeningRecords) {
    auto g = MakeWorld();
    g->Players[4].Credits = 99;  // start-up clears what a slot held
    InitPlayers(*g);
    struct Case {
        size_t player;
        const char* name;
        int32_t text, palette0, palette4, palette6;
    };
    const Case cases[] = {
        {1, "Kelvorn", 0xFF0000, 0xFF0000, 0x22AAFF, 0x0000FF},
        {2, "Computer 1", 0x00C0C0, 0x0000FF, 0x00FFFF, 0x00FF00},
        {3, "Computer 2", 0x00C000, 0x00FF00, 0x007000, 0xFFFF00},
    };
    for (const Case& c : cases) {
        const Player& p = g->Players[c.player];
        EXPECT_TRUE(p.InGame) << c.name;
        EXPECT_EQ(p.Name, c.name);
        EXPECT_EQ(p.TextColour, c.text) << c.name;
        EXPECT_EQ(p.Palette[0], c.palette0) << c.name;
        EXPECT_EQ(p.Palette[4], c.palette4) << c.name;
        EXPECT_EQ(p.Palette[5], 0xFFFFFF) << c.name;
        EXPECT_EQ(p.Palette[6], c.palette6) << c.name;
        EXPECT_EQ(p.Credits, 2000.0f);
        EXPECT_EQ(p.TechLevel, 1);
        // No Core has been placed at this point, and 0 stands for none because unit slots count
        // from 1.
        EXPECT_EQ(p.CoreUnit, 0);
        EXPECT_FALSE(p.Researching);
    }
    EXPECT_EQ(g->Players[1].Palette[1], 0xFF6060);
    EXPECT_EQ(g->Players[2].Palette[3], 0x0000A0);
    EXPECT_EQ(g->Players[3].Palette[2], 0xA0FFA0);
    for (size_t p : {4, 5}) {
        EXPECT_FALSE(g->Players[p].InGame);
        EXPECT_EQ(g->Players[p].Credits, 0.0f);
        EXPECT_TRUE(g->Players[p].Name.empty());
    }
}

TEST(Players, CountSelectedCountsOnlyLiveSelectedUnitsOfThePlayer) {
    auto g = MakeWorld();
    EXPECT_EQ(CountSelected(*g, 1), 0);
    for (int i = 0; i < 4; ++i)
        CreateUnit(*g, PlasmaTank, Vector3{400, 500, 0}, i < 3 ? 1 : 2);
    // The flag is set on the units of both players, so the counts below can differ only by owner
    // and by who is alive: player 1 has 3 - 1 = 2, player 2 has 1.
    for (int16_t i = 1; i <= 4; ++i)
        g->Units[i].Selected = true;
    DestroyUnit(*g, 2);  // keeps its Selected flag
    EXPECT_TRUE(g->Units[2].Selected);
    EXPECT_EQ(CountSelected(*g, 1), 2);
    EXPECT_EQ(CountSelected(*g, 2), 1);
}

TEST(Players, DefeatLeavesTheGameWithNothing) {
    auto g = MakeWorld();
    CreateUnit(*g, PlasmaTank, Vector3{400, 500, 0}, 2);
    // This tank of player 1 takes slot 2 and must outlive the defeat of player 2, whose tank is in
    // slot 1.
    CreateUnit(*g, PlasmaTank, Vector3{400, 500, 0}, 1);
    // Entry and count are filled in by hand and have to agree, as waiting entries start at 1.
    g->ProductionQueues[2].Queue[1] = PlasmaTank;
    g->ProductionQueues[2].QueueCount = 1;
    g->Players[2].Researching = true;

    DefeatPlayer(*g, 2);

    EXPECT_EQ(g->Units[1].Active, 0);
    EXPECT_EQ(g->Units[2].Active, UnitActive);
    EXPECT_EQ(g->Players[2].Credits, 0.0f);
    EXPECT_FALSE(g->Players[2].InGame);
    EXPECT_TRUE(g->Players[2].Researching) << "research stays marked, never advancing";
    EXPECT_EQ(g->ProductionQueues[2].QueueCount, 0);
    EXPECT_EQ(g->ProductionQueues[2].Queue[1], 0);
}
