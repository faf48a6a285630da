// Research of tech levels: 5 credits a tick until the level's price is paid.
#include <gtest/gtest.h>

#include <iterator>

#include "players/EconomyFixture.h"

namespace {

// Sets up the state that ResearchStep works from. The price table is indexed by the level being
// bought, so a player at level 1 owes TechCost[2] = 800. TechLevel may be at most 10 here, because
// the table has twelve entries, 0 to 11.
void StartResearch(Game& g, uint8_t p) {
    Player& player = g.Players[p];
    player.Researching = true;
    player.ResearchLeft = g.TechCost[player.TechLevel + 1];
}

TEST(Research, TechCostsByLevel) {
    auto g = NewOpening();
    const int16_t expected[] = {0, 100, 800, 1000, 1500, 2200, 3000, 5000, 6000, 7000, 8000, 0};
    // A fatal check, since the loop below would otherwise index past the end of a shorter table.
    ASSERT_EQ(std::size(expected), g->TechCost.size());
    for (size_t level = 0; level < std::size(expected); ++level)
        EXPECT_EQ(g->TechCost[level], expected[level]) << level;
}

TEST(Research, PausesBelowFiveCreditsAndPaysAtFive) {
    auto g = NewOpening();
    StartResearch(*g, Human);
    Player& player = g->Players[Human];
    // Half a credit short of a payment: the step must take neither part of the price nor part of
    // the credits.
    player.Credits = 4.5f;
    ResearchStep(*g, Human);
    EXPECT_EQ(player.ResearchLeft, 800);
    EXPECT_EQ(player.Credits, 4.5f);

    player.Credits = 5.0f;
    ResearchStep(*g, Human);
    EXPECT_EQ(player.ResearchLeft, 795);
    EXPECT_EQ(player.Credits, 0.0f);
    EXPECT_TRUE(player.Researching);
}

TEST(Research, LevelTwoTakesOneHundredSixtyPaidTicksAndIsAnnounced) {
    auto g = NewOpening();
    StartResearch(*g, Human);
    Player& player = g->Players[Human];
    // 159 ticks pay 159 * 5 = 795 of the 800, so the last 5 are still owed and the level has not
    // moved.
    for (int tick = 1; tick < 160; ++tick)
        ResearchStep(*g, Human);
    EXPECT_EQ(player.TechLevel, 1);
    EXPECT_EQ(player.ResearchLeft, 5);
    EXPECT_EQ(FindMessage(*g, "Tech Level  2 Achieved"), nullptr);

    ResearchStep(*g, Human);  // the level rises in the tick the price is paid off
    EXPECT_EQ(player.TechLevel, 2);
    EXPECT_FALSE(player.Researching);
    EXPECT_EQ(player.Credits, 2000.0f - 800.0f);
    const Message* m = FindMessage(*g, "Tech Level  2 Achieved");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Life, 100);
    EXPECT_EQ(m->X, 300.0f);
    EXPECT_EQ(m->Y, 300.0f);
    EXPECT_EQ(m->Size, 12);
    EXPECT_EQ(m->Colour, player.Palette[0]);
    EXPECT_EQ(m->Fade, 0.004f);
    EXPECT_EQ(m->Flags, TextBold | TextRight);

    ResearchStep(*g, Human);  // nothing more to pay
    EXPECT_EQ(player.Credits, 2000.0f - 800.0f);
}

TEST(Research, ComputerPlayersResearchSilently) {
    auto g = NewOpening();
    g->Players[2].Researching = true;
    // One tick's payment is left, so a single step completes the level and would be the moment to
    // post a message.
    g->Players[2].ResearchLeft = 5;
    ResearchStep(*g, 2);
    EXPECT_EQ(g->Players[2].TechLevel, 2);
    for (const Message& m : g->Messages)
        EXPECT_FALSE(m.Active) << m.Text;
}

TEST(Research, NeverPassesLevelTen) {
    // The key that raises the level at once can reach 10 while research is still under way.
    auto g = NewOpening();
    Player& player = g->Players[Human];
    player.TechLevel = 10;
    player.Researching = true;
    // One more step pays off the price; research must end there, with the level held at 10 instead
    // of rising to 11.
    player.ResearchLeft = 5;
    ResearchStep(*g, Human);
    EXPECT_EQ(player.TechLevel, 10);
    EXPECT_FALSE(player.Researching);
}

}  // namespace
