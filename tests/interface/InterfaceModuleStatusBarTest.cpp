/*
 * Draws the status bar onto a canvas that records its calls, then checks the text, place and
 * colour of what was recorded. Each test first sets up player 1 or production queue 1, since
 * credits, research and construction are read from there. The recorded calls pile up, so a test
 * that draws more than once clears the canvas in between.
 */
#include <gtest/gtest.h>

#include "render/DrawFixture.h"

namespace {

using StatusBar = DrawFixture;

TEST_F(StatusBar, CreditsShowTheirWholePartRightAlignedWithASignPlace) {
    struct Case {
        float credits;
        const char* text;
    };
    // The value is rounded down, not cut off: 1999.9 gives 1999, but -3.5 gives -4. Numbers that
    // are not negative get a blank where the minus sign would stand.
    const Case cases[] = {{2000, " 2000"}, {1999.9f, " 1999"}, {0.5f, " 0"}, {-3.5f, "-4"}};
    for (const Case& c : cases) {
        canvas.Clear();
        g->Players[1].Credits = c.credits;
        DrawStatusBar(*g);
        ASSERT_EQ(canvas.Calls.size(), 1u);  // nothing researched or built
        const CanvasCall& t = canvas.Calls[0];
        EXPECT_EQ(t.Text, c.text);
        EXPECT_EQ(t.x1, 795);
        EXPECT_EQ(t.y1, 25);
        EXPECT_EQ(t.Colour, 0xFF0000u);
        EXPECT_EQ(t.Style.AlignX, TextAlignX::Right);
        EXPECT_EQ(t.Style.PointSize, 7);
    }
}

TEST_F(StatusBar, ResearchBarGrowsAsItsPriceIsPaid) {
    InitTechTree(*g);
    Player& p = g->Players[1];
    p.TechLevel = 1;
    p.Researching = true;
    p.ResearchLeft = 200;  // a quarter of the 800 for level 2 is still to pay
    DrawStatusBar(*g);
    // The frame is drawn before the progress, so index 0 is the frame and index 1 the bar inside
    // it.
    const auto boxes = canvas.OfKind(CallKind::FrameBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].x1, 548);  // the frame, both corners included
    EXPECT_EQ(boxes[0].y1, 9);
    EXPECT_EQ(boxes[0].x2, 748);
    EXPECT_EQ(boxes[0].y2, 14);
    EXPECT_EQ(boxes[0].Colour, 0x808080u);
    EXPECT_EQ(boxes[1].x1, 550);  // the progress: a line of zero height
    EXPECT_EQ(boxes[1].y1, 11);
    // The full bar is 195 long and three quarters are paid: 195 * 0.75 = 146.25.
    EXPECT_EQ(boxes[1].x2, 697);  // 550 + 146.25, then its end pixel
    EXPECT_EQ(boxes[1].y2, 12);
    EXPECT_EQ(boxes[1].Colour, 0xFFFFFFu);
    // The label names the level being researched, one above the player's TechLevel.
    const int32_t label = canvas.IndexOfText("(2)");
    ASSERT_GE(label, 0);
    EXPECT_EQ(canvas.Calls[label].x1, 749);
    EXPECT_EQ(canvas.Calls[label].y1, 5);

    // Research beyond the last priced level shows a full bar instead of dividing by zero.
    canvas.Clear();
    p.TechLevel = 10;
    DrawStatusBar(*g);
    // The full 195 from 550 ends at 745, and the end pixel makes it 746.
    EXPECT_EQ(canvas.OfKind(CallKind::FrameBox)[1].x2, 746);
    EXPECT_GE(canvas.IndexOfText("(11)"), 0);
}

TEST_F(StatusBar, ConstructionShowsProgressQueueAndTypeName) {
    Production& q = g->ProductionQueues[1];
    q.Busy = true;
    q.Building = PlasmaTank;
    q.Progress = 0.5f;
    q.QueueCount = 2;
    DrawStatusBar(*g);
    const auto boxes = canvas.OfKind(CallKind::FrameBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].y1, 15);
    EXPECT_EQ(boxes[0].y2, 20);
    EXPECT_EQ(boxes[1].x2, 649);  // 550 + 97.5 rounds to even 648, then its end pixel
    EXPECT_EQ(boxes[1].Colour, 0xFFFF00u);
    // The count has a blank sign place too, and being right-aligned it ends at x 548.
    const int32_t count = canvas.IndexOfText(" 2");
    ASSERT_GE(count, 0);
    EXPECT_EQ(canvas.Calls[count].x1, 548);
    EXPECT_EQ(canvas.Calls[count].y1, 12);
    EXPECT_EQ(canvas.Calls[count].Style.AlignX, TextAlignX::Right);
    const int32_t name = canvas.IndexOfText(g->UnitTypes[PlasmaTank].Name);
    ASSERT_GE(name, 0);
    EXPECT_EQ(canvas.Calls[name].x1, 550);
    EXPECT_EQ(canvas.Calls[name].y1, 20);
    // The search above takes its text from the same table, so this pins the name itself.
    EXPECT_EQ(g->UnitTypes[PlasmaTank].Name, "Plasma Tank");
}

}  // namespace
