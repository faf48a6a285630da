// The game's tables, each holding exactly the index range the game gives it.
#include <gtest/gtest.h>

#include <memory>

#include "shell/Game.h"

// Each row compares a table's length with its top index plus one. That also holds for tables whose
// range starts at 1: "Units 1..300" needs 301 slots, since index 0 still takes up room although
// the range leaves it out. Code elsewhere can then use the game's own indexes without subtracting
// one.
TEST(Game, EveryTableHoldsItsIndexRange) {
    // A table nested in another is measured through element 0 of the outer one, for example
    // Squads[0][0].Members.
    const auto g = std::make_unique<Game>();
    // Written out apart from the named sizes, so that a wrong size shows.
    const struct {
        // Names the table and its index range, and is printed when a length is wrong.
        const char* table;
        size_t size, slots;
    } cases[] = {
        {"UnitTypes 0..24", g->UnitTypes.size(), 25},
        {"UnitType.Resistance 0..10", g->UnitTypes[0].Resistance.size(), 11},
        {"UnitType.Model 0..3", g->UnitTypes[0].Model.size(), 4},
        {"ModelPolygon.Points 0..3", g->UnitTypes[0].Model[0].Points.size(), 4},
        {"Units 1..300", g->Units.size(), 301},
        {"Players 1..5", g->Players.size(), 6},
        {"Player.Palette 0..6", g->Players[0].Palette.size(), 7},
        {"ProductionQueues 1..5", g->ProductionQueues.size(), 6},
        {"Production.Queue 1..1000", g->ProductionQueues[0].Queue.size(), 1001},
        {"TechCost 0..11", g->TechCost.size(), 12},
        {"AIMode 1..5", g->AIMode.size(), 6},
        {"RoleCounts 0..12", g->RoleCounts.size(), 13},
        {"RoleGroups 0..12", g->RoleGroups.size(), 13},
        {"RoleGroups 1..30", g->RoleGroups[0].size(), 31},
        {"WeaponTypes 0..25", g->WeaponTypes.size(), 26},
        {"Projectiles 0..300", g->Projectiles.size(), 301},
        {"QuarkPieces 0..500", g->QuarkPieces.size(), 501},
        {"EmitterKinds 0..10", g->EmitterKinds.size(), 11},
        {"Sparks 0..600", g->Sparks.size(), 601},
        {"Rings 0..40", g->Rings.size(), 41},
        {"Beams 0..20", g->Beams.size(), 21},
        {"Debris 0..40", g->Debris.size(), 41},
        {"Meteors 1..10", g->Meteors.size(), 11},
        {"MapMarkers 1..10", g->MapMarkers.size(), 11},
        {"Buttons 0..70", g->Buttons.size(), 71},
        {"TargetLists 0..3", g->TargetLists.size(), 4},
        {"TargetLists 1..500", g->TargetLists[0].size(), 501},
        {"Squads 0..5", g->Squads.size(), 6},
        {"Squads 1..100", g->Squads[0].size(), 101},
        {"Squad.Members 0..250", g->Squads[0][0].Members.size(), 251},
        {"Messages 0..30", g->Messages.size(), 31},
        {"WordLists 1..10", g->WordLists.size(), 11},
        {"WordList.Words 1..25", g->WordLists[0].Words.size(), 26},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
    // wrong table.
    for (const auto& c : cases)
        EXPECT_EQ(c.size, c.slots) << c.table;
}
