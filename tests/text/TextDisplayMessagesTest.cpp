/*
 * Checks the table of on-screen messages: which slot a new post takes, what happens when the table
 * is full, and how messages move, fade and end. PostMessage writes a whole slot, and AgeMessages
 * then lowers its life by one, moves it by its velocity and takes the fade off its alpha. A slot
 * whose life has run out is free for the next post. No canvas is needed, as the tests read the
 * slots directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/Game.h"
#include "text/TextDisplay.h"

namespace {

// Posts a message that neither moves nor fades, for tests where only the slot or the life matters.
void PostPlain(Game& g, const std::string& text, int16_t life = 10) {
    PostMessage(g, text, life, 100, 200, 7, 0xFFFFFF, 0, 0, 0, 0);
}

}  // namespace

TEST(Messages, PostFillsEveryFieldOfTheLowestFreeSlot) {
    auto g = std::make_unique<Game>();
    PostPlain(*g, "first");
    PostPlain(*g, "second");
    // Slot 1 is still busy and slot 2 has not been used yet, so the post below must go back to
    // slot 0.
    g->Messages[0].Active = false;  // freed slots are taken again before later ones

    // Text, life, position, colour, fade, VY and flags all differ from those of PostPlain, so
    // anything left over from "first" would show.
    PostMessage(*g, "Scatter Command Issued", 50, 350, 300, 7, 0xFFFF00, 0.02f, 0.0f, -0.5f,
                TextBold | TextRight);

    const Message& m = g->Messages[0];
    EXPECT_TRUE(m.Active);
    EXPECT_EQ(m.Text, "Scatter Command Issued");
    EXPECT_EQ(m.Life, 50);
    EXPECT_EQ(m.X, 350.0f);
    EXPECT_EQ(m.Y, 300.0f);
    EXPECT_EQ(m.Size, 7);
    EXPECT_EQ(m.Colour, 0xFFFF00);
    EXPECT_EQ(m.Fade, 0.02f);
    EXPECT_EQ(m.VX, 0.0f);
    EXPECT_EQ(m.VY, -0.5f);
    EXPECT_EQ(m.Flags, TextBold | TextRight);
    // Not passed to PostMessage: every post starts fully opaque.
    EXPECT_EQ(m.Alpha, 1.0f);
    EXPECT_EQ(g->Messages[1].Text, "second");
    EXPECT_FALSE(g->Messages[2].Active);
}

TEST(Messages, OverflowSlotHoldsOnlyTheLastOfThePostsBeyondThirty) {
    auto g = std::make_unique<Game>();
    for (int i = 0; i < MaxMessages; i++)
        PostPlain(*g, "busy " + std::to_string(i));
    // With slots 0 to 29 busy the search still returns a usable index, 30, instead of a failure
    // value. Looking for a slot does not claim it.
    EXPECT_EQ(FindFreeMessage(*g), MaxMessages);
    EXPECT_FALSE(g->Messages[MaxMessages].Active);

    // Fade, velocity and flags are all nonzero here and zero in the next post, so a field that was
    // not overwritten would be seen.
    PostMessage(*g, "one", 7, 1, 2, 9, 0x123456, 0.1f, 1, 1, TextBold | TextItalic);
    PostMessage(*g, "two", 3, 4, 5, 8, 0x0000FF, 0, 0, 0, 0);

    const Message& m = g->Messages[MaxMessages];
    EXPECT_TRUE(m.Active);
    EXPECT_EQ(m.Text, "two");  // nothing of the first overflowing post survives
    EXPECT_EQ(m.Life, 3);
    EXPECT_EQ(m.X, 4.0f);
    EXPECT_EQ(m.Size, 8);
    EXPECT_EQ(m.Colour, 0x0000FF);
    EXPECT_EQ(m.Fade, 0.0f);
    EXPECT_EQ(m.VX, 0.0f);
    EXPECT_EQ(m.Flags, 0);
    for (int i = 0; i < MaxMessages; i++)
        EXPECT_EQ(g->Messages[i].Text, "busy " + std::to_string(i));
}

TEST(Messages, FadingAnnouncementLastsFiftyTicksAndRisesTwentyFivePixels) {
    auto g = std::make_unique<Game>();
    PostMessage(*g, "Scatter Command Issued", 50, 350, 300, 7, 0xFFFF00, 0.02f, 0.0f, -0.5f,
                TextBold | TextRight);
    // Drawn in the frame of the posting tick, then after each of the next 49 ageings.
    for (int tick = 1; tick <= 49; tick++) {
        AgeMessages(*g);
        ASSERT_TRUE(g->Messages[0].Active) << tick;
    }
    // After 49 ageings the life is 50 - 49 = 1, Y is 300 - 49 * 0.5 = 275.5 and alpha is 1 - 49 *
    // 0.02 = 0.02. Steps of 0.5 are exact in single precision, but 0.02 is not, so only alpha is
    // given a tolerance.
    EXPECT_EQ(g->Messages[0].Life, 1);
    EXPECT_EQ(g->Messages[0].Y, 300.0f - 24.5f);
    EXPECT_EQ(g->Messages[0].X, 350.0f);
    EXPECT_NEAR(g->Messages[0].Alpha, 0.02f, 1e-5f);

    // The 50th ageing still moves and fades the message as it frees the slot, so the full 25
    // pixels are covered.
    AgeMessages(*g);
    EXPECT_FALSE(g->Messages[0].Active);
    EXPECT_EQ(g->Messages[0].Y, 275.0f);
    EXPECT_NEAR(g->Messages[0].Alpha, 0.0f, 1e-5f);
}

TEST(Messages, SingleTickLabelEndsAtTheNextAgeing) {
    auto g = std::make_unique<Game>();
    for (int tick = 0; tick < 3; tick++) {
        // Ageing comes before posting, so the old label frees slot 0 just in time for the new one.
        // The other way round, the label would already be gone at the checks below.
        AgeMessages(*g);
        PostMessage(*g, "Tracking On", 1, 360, 500, 8, 0xFF0000, 0, 0, 0, TextBold);
        // Re-posting every tick keeps it in one slot, so it never flickers or piles up.
        EXPECT_TRUE(g->Messages[0].Active);
        EXPECT_FALSE(g->Messages[1].Active);
    }
    AgeMessages(*g);
    EXPECT_FALSE(g->Messages[0].Active);
}

TEST(Messages, LifeOfZeroOrLessEndsAfterOneTick) {
    for (int16_t life : {0, -5}) {
        auto g = std::make_unique<Game>();
        PostPlain(*g, "short", life);
        // The life is raised to 1 when the message is posted, so it is still shown once before the
        // next ageing ends it.
        EXPECT_EQ(g->Messages[0].Life, 1) << life;
        AgeMessages(*g);
        EXPECT_FALSE(g->Messages[0].Active) << life;
    }
}

TEST(Messages, AgeingLeavesFreeSlotsAlone) {
    auto g = std::make_unique<Game>();
    Message& idle = g->Messages[4];
    // The slot was never posted, so it is free although it has a life and a velocity. Ageing it
    // would give a life of 4 and an X of 1.
    idle.Life = 5;
    idle.VX = 1;
    AgeMessages(*g);
    EXPECT_EQ(idle.Life, 5);
    EXPECT_EQ(idle.X, 0.0f);
}
