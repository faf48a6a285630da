// The hover texts: the three lines about the unit under the cursor and the typed-out help of the
// button under it.
#include <gtest/gtest.h>

#include "InterfaceFixture.h"

namespace interface_test {
namespace {

using HoverText = InterfaceFixture;

TEST_F(HoverText, NoUnitUnderTheCursorLeavesTheLinesEmpty) {
    Place(PlasmaTank, 1000, 1000, 0, 2);
    MoveTo(100, 100);
    for (const std::string& line : g->InfoLines)
        EXPECT_EQ(line, "");
}

// Place takes the type, a map position and, last, the owner. ViewX and ViewY turn that map
// position into the cursor position over the unit, so the hover is found by the game's own search
// and not set by hand.
TEST_F(HoverText, AUnitUnderTheCursorShowsTypeLevelHealthAndOrder) {
    const int16_t tank = Place(PlasmaTank, 400, 500, 0, 1);
    Unit& u = g->Units[tank];
    u.Level = 1;
    u.HitPoints = 120;
    u.Order = Moving;
    MoveTo(ViewX(400), ViewY(500));
    Tick();  // the frame found it; this tick's mouse handling describes it
    EXPECT_EQ(g->InfoLines[0], "Plasma Tank (1)");
    // The leading blank is the place kept for a minus sign, so the text is " 120" and not "120".
    EXPECT_EQ(g->InfoLines[1], " 120 / 300");
    EXPECT_EQ(g->InfoLines[2], "Moving");
}

TEST_F(HoverText, EveryOrderHasItsText) {
    const int16_t enemy = Place(PlasmaTank, 900, 900, 0, 2);
    const int16_t u = Place(PlasmaTank, 400, 500, 0, 1);
    struct Case {
        int32_t order;
        uint8_t mode;
        int16_t target;
        const char* text;
    };
    // Each row is an order, a mode, a target and the third info line they must give. Mode 2 turns
    // orders 2 and 8 from their plain text into an attack on the target, marked (H) or (WW), while
    // order 5 names its target in either mode. Orders outside the known range, here 20 and -1,
    // give an empty line.
    const Case cases[] = {
        {0, 1, 0, "Standing"},
        {2, 1, 0, "Hunting"},
        {2, 2, enemy, "Attacking Computer 1's Plasma Tank (H)"},
        {3, 1, 0, "Harrassing"},
        {4, 1, 0, "Patrolling"},
        {5, 1, enemy, "Attacking Computer 1's Plasma Tank"},  // whatever the mode
        {5, 2, 0, ""},                                        // no unit to describe
        {5, 2, 301, ""},                                      // nor past the table
        {6, 1, 0, "Retreating"},
        {7, 1, 0, "Escorting"},
        {8, 1, 0, "Wild Weasel"},
        {8, 2, enemy, "Attacking Computer 1's Plasma Tank (WW)"},
        {9, 1, 0, "Harvesting"},
        {10, 1, 0, "ReturningHarvest"},
        {11, 1, 0, "Combat Air Patrol"},
        {12, 1, 0, "Landing"},
        {13, 1, 0, "Performing Airstrike"},
        {14, 1, 0, "DroppingBombs"},
        {15, 1, 0, "Moving To Distance"},
        {16, 1, 0, "Air Escort"},
        {17, 1, 0, "Performing Paradrop"},
        {18, 1, 0, "Dropping Troops"},
        {19, 1, 0, "Rescuing Troop"},
        {20, 1, 0, ""},
        {-1, 1, 0, ""},
    };
    // Setting the hover by hand lets BuildInfoLines be called directly, so no tick runs between
    // storing an order and reading its text.
    g->HoverUnitFlag = true;
    g->HoverUnit = u;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        g->Units[u].Order = c.order;
        g->Units[u].Mode = c.mode;
        g->Units[u].Target = c.target;
        // Without this, a text left by the row before could still stand in a row that expects an
        // empty line.
        for (std::string& line : g->InfoLines)
            line.clear();
        BuildInfoLines(*g);
        EXPECT_EQ(g->InfoLines[2], c.text);
    }
}

TEST_F(HoverText, HelpTypesOutWhileOverButtonsAndIsGoneOnceTheCursorLeaves) {
    const Button& scavenger = g->Buttons[0];
    MoveTo(scavenger.X + 10.0f, scavenger.Y + 10.0f);
    Tick();
    EXPECT_EQ(g->HelpLines[0], "Scavenger");
    EXPECT_EQ(g->HelpLines[1], "Resource Collector");
    EXPECT_EQ(g->HelpLines[2], "375 credits");
    EXPECT_EQ(g->HelpTicks, 1);
    // One tick has been counted already, so 150 more would reach 151 if the count did not stop at
    // 100.
    Tick(150);
    EXPECT_EQ(g->HelpTicks, 100);  // never more

    // Straight onto the next visible button: the count goes on.
    const Button& exit = g->Buttons[68];
    MoveTo(exit.X + 10.0f, exit.Y + 10.0f);
    Tick();
    EXPECT_EQ(g->HelpLines[0], "Exit Game");
    // A count started afresh for the new button would be far below 100 here.
    EXPECT_EQ(g->HelpTicks, 100);

    MoveTo(400, 300);
    Tick();
    EXPECT_EQ(g->HelpTicks, 0);
    for (const std::string& line : g->HelpLines)
        EXPECT_EQ(line, "");
}

}  // namespace
}  // namespace interface_test
