// A short game left alone: the computer players harvest, build and attack, the same way on
// every run.
#include <gtest/gtest.h>

#include <cstring>

#include "players/EconomyFixture.h"

namespace {

struct Observed {
    bool harvested[MaxPlayers + 1] =
        {};  // credits rose: only an unload raises a computer player's credits
    bool built[MaxPlayers + 1] =
        {};  // a Plasma Tank or G20 Firestorm of its own stood on the field
    bool attacked[MaxPlayers + 1] = {};  // in attack mode with units hunting
};

Observed Play(Game& g, int ticks) {
    Observed seen;
    for (int tick = 1; tick <= ticks; ++tick) {
        float credits[MaxPlayers + 1];
        for (int p = 2; p <= 3; ++p)
            credits[p] = g.Players[p].Credits;
        RunTick(g);
        for (int p = 2; p <= 3; ++p) {
            seen.harvested[p] |= g.Players[p].Credits > credits[p];
            for (int16_t i = 7; i <= MaxUnits; ++i) {
                const Unit& unit = g.Units[i];
                if (unit.Active == 0 || unit.Owner != p)
                    continue;
                seen.built[p] |= unit.UnitType == PlasmaTank || unit.UnitType == Firestorm;
                seen.attacked[p] |= g.AIMode[p] == AIAttacking && unit.Order == Hunting;
            }
        }
    }
    return seen;
}

TEST(ComputerGame, LeftAloneTheComputerPlayersHarvestBuildAndAttack) {
    constexpr int Ticks = 3000;
    auto g = NewOpening();
    const Observed seen = Play(*g, Ticks);
    for (int p = 2; p <= 3; ++p) {
        EXPECT_TRUE(seen.harvested[p]) << p;
        EXPECT_TRUE(seen.built[p]) << p;
        EXPECT_EQ(g->Players[p].TechLevel, 1) << p;  // the computer never researches
    }
    EXPECT_TRUE(seen.attacked[2] || seen.attacked[3]);
    // The idle human player builds nothing and never sees its credits move.
    EXPECT_FALSE(g->ProductionQueues[1].Busy);
    EXPECT_EQ(g->ProductionQueues[1].Building, 0);

    // The same game again, slot for slot.
    auto again = NewOpening();
    Play(*again, Ticks);
    EXPECT_EQ(again->RandomSeed, g->RandomSeed);
    for (int p = 1; p <= MaxPlayers; ++p) {
        EXPECT_EQ(again->Players[p].Credits, g->Players[p].Credits) << p;
        EXPECT_EQ(again->AIMode[p], g->AIMode[p]) << p;
        EXPECT_EQ(again->ProductionQueues[p].Queue, g->ProductionQueues[p].Queue) << p;
    }
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& a = g->Units[i];
        const Unit& b = again->Units[i];
        ASSERT_EQ(a.Active, b.Active) << i;
        EXPECT_EQ(std::memcmp(&a.Position, &b.Position, sizeof a.Position), 0) << i;
        EXPECT_EQ(a.Cargo, b.Cargo) << i;
        EXPECT_EQ(a.Order, b.Order) << i;
    }
}

}  // namespace
