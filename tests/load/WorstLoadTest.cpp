// The benchmarks' worst load really is full: a lighter one would flatter every figure.
#include "load/WorstLoad.h"

#include <gtest/gtest.h>

#include <set>

#include "math/Numeric.h"
#include "shell/Game.h"

namespace {

// Counts the slots in use from first up to but not including end. Whatever non-zero value Active
// holds, a slot adds just 1.
template <typename Table>
int CountActive(const Table& table, size_t first, size_t end) {
    int n = 0;
    for (size_t i = first; i < end; ++i)
        n += table[i].Active ? 1 : 0;
    return n;
}

TEST(WorstLoad, EveryTableIsFullAndEveryUnitButTheCoresInView) {
    const std::unique_ptr<Game> g = WorstLoadGame();
    std::set<uint8_t> kinds, owners;
    // Units are numbered from 1 to MaxUnits inclusive, unlike the other tables here, which are
    // counted from slot 0.
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& u = g->Units[i];
        ASSERT_EQ(u.Active, UnitActive) << i;
        Vector3 at;
        // The projected point is read only once ProjectPoint has succeeded. In view means inside
        // the 800 by 600 screen, so x 799 still counts and x 800 does not.
        const bool shown = ProjectPoint(*g, RoundLong(u.Position.x), RoundLong(u.Position.y),
                                        RoundLong(u.Position.z), at) &&
                           at.x >= 0 && at.x < 800 && at.y >= 0 && at.y < 600;
        // The Cores stay at home, so their players outlive the battle.
        EXPECT_EQ(shown, u.UnitType != Core) << i;
        kinds.insert(g->UnitTypes[u.UnitType].ModelKind);
        owners.insert(u.Owner);
    }
    // Comparing whole sets fails on a missing kind as well as on an unexpected one.
    EXPECT_EQ(kinds, (std::set<uint8_t>{ModelDisc, ModelRotorCraft, ModelTurret, ModelPolygons}));
    EXPECT_EQ(owners, (std::set<uint8_t>{1, 2, 3}));
    // Every regular slot: the overflow slots stay free.
    EXPECT_EQ(CountActive(g->Projectiles, 0, MaxProjectiles), MaxProjectiles);
    EXPECT_EQ(CountActive(g->Sparks, 0, MaxSparks), MaxSparks);
    EXPECT_EQ(CountActive(g->Rings, 0, MaxRings), MaxRings);
    EXPECT_EQ(CountActive(g->Beams, 0, MaxBeams), MaxBeams);
    EXPECT_EQ(CountActive(g->Debris, 0, MaxDebris), MaxDebris);
    EXPECT_EQ(CountActive(g->QuarkPieces, 0, MaxQuarkPieces), MaxQuarkPieces);
    EXPECT_EQ(CountActive(g->Messages, 0, MaxMessages), MaxMessages);
}

TEST(WorstLoad, ArmedUnitsHuntEnemiesAndTheBattleIsOn) {
    const std::unique_ptr<Game> g = WorstLoadGame();
    int hunters = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& u = g->Units[i];
        // Unarmed units need no target, so they are left out of the checks and of the count.
        if (g->UnitTypes[u.UnitType].Weapon == NoWeapon)
            continue;
        ++hunters;
        // This must stop the test on failure, because the target is used as an index into Units
        // right after.
        ASSERT_GE(u.Target, 1) << i;
        EXPECT_NE(g->Units[u.Target].Owner, u.Owner) << i;
        EXPECT_EQ(g->Units[u.Target].Active, UnitActive) << i;
    }
    // Keeps the loop from passing merely because few units were armed.
    EXPECT_GT(hunters, 200);
    int32_t before = 0, after = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i)
        before += g->Units[i].HitPoints;
    for (int t = 0; t < 50; ++t)
        RunTick(*g);
    // Units lost during the 50 ticks count as 0, whatever hit points their slot still holds. Only
    // the total has to fall, so single units may come through unhurt.
    for (int16_t i = 1; i <= MaxUnits; ++i)
        after += g->Units[i].Active != 0 ? g->Units[i].HitPoints : 0;
    EXPECT_LT(after, before);
}

TEST(WorstLoad, EveryButtonShowsAndTheHoveredOnesHelpIsTypingOut) {
    const std::unique_ptr<Game> g = WorstLoadGame();
    ASSERT_EQ(g->ButtonCount, 69);
    // The index is a byte, so it is cast to int to be printed as a number and not as a character.
    for (uint8_t i = 0; i < g->ButtonCount; ++i)
        EXPECT_TRUE(g->Buttons[i].Visible) << int(i);
    int squadButtons = 0;
    for (uint8_t i = 0; i < g->ButtonCount; ++i)
        squadButtons += g->Buttons[i].Kind == ButtonSquad && g->Buttons[i].Item != 0 ? 1 : 0;
    EXPECT_EQ(squadButtons, 40) << "every squad button belongs to a squad";
    // HoverButton is used as an index next, so the flag has to be set first.
    ASSERT_TRUE(g->HoverButtonFlag);
    const Button& hovered = g->Buttons[g->HoverButton];
    EXPECT_GT(hovered.ModelType, 0);
    EXPECT_GT(g->HelpTicks, 0);
    EXPECT_GT(g->HelpLines[0].size(), g->HelpTicks) << "the first line is still typing";
    // HelpLines holds the whole text from the start; HelpTicks alone tells how far the typing has
    // come.
    EXPECT_EQ(g->HelpLines[0], hovered.Help[0]);
}

}  // namespace
