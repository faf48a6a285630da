// Selecting every n-th unit of a player.
#include <gtest/gtest.h>

#include "players/EconomyFixture.h"

namespace {

// Player 3 owns the Core (3), three anti-air platforms (4..6); add a Scavenger (7) and two
// Plasma Tanks (8, 9).
std::unique_ptr<Game> Army() {
    auto g = NewOpening();
    const Vector3 at{1500, 1500, 0};
    CreateUnit(*g, Scavenger, at, 3);
    CreateUnit(*g, PlasmaTank, at, 3);
    CreateUnit(*g, PlasmaTank, at, 3);
    return g;
}

TEST(SelectEvery, EveryUnitButCoreHarvestersAndAuxiliaries) {
    auto g = Army();
    g->Units[3].Selected = true;  // chosen units lose a selection they should not have
    SelectEvery(*g, 3, 1, false);
    const bool expected[] = {false, true, true, true, false, true, true};
    for (int16_t i = 3; i <= 9; ++i)
        EXPECT_EQ(g->Units[i].Selected, expected[i - 3]) << i;
    EXPECT_FALSE(g->Units[1].Selected);  // another player's unit
}

TEST(SelectEvery, AllKindsAndEveryOtherUnit) {
    auto g = Army();
    SelectEvery(*g, 3, 1, true);
    for (int16_t i = 3; i <= 9; ++i)
        EXPECT_TRUE(g->Units[i].Selected) << i;

    auto h = Army();
    h->Units[5].Selected = true;  // units not chosen keep their state
    SelectEvery(*h, 3, 2, true);
    const bool expected[] = {false, true, true, true, false, true, false};
    for (int16_t i = 3; i <= 9; ++i)
        EXPECT_EQ(h->Units[i].Selected, expected[i - 3]) << i;
}

}  // namespace
