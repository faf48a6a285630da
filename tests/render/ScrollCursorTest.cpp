// The cursor while the view scrolls: an arrow behind the cursor pointing the way the view moves.
#include <gtest/gtest.h>

#include "render/DrawFixture.h"

namespace {

using ScrollCursor = DrawFixture;

TEST_F(ScrollCursor, PointsAlongTheScrollFromBehindTheCursor) {
    g->CursorX = 400;
    g->CursorY = 300;
    g->Pulsers[0].Value = 150;
    struct Case {
        int16_t dx, dy;
        uint8_t pulse;                   // Pulsers(1): the tip's distance is pulse / 30, 5..30
        int32_t tipX, tipY, endX, endY;  // the shaft, tip first
    };
    const Case cases[] = {
        {-10, 0, 100, 405, 300, 415, 300},  // left: the arrow comes from the right
        {0, 10, 100, 400, 295, 400, 285},   // down the world: from above
        {20, 0, 240, 392, 300, 382, 300},   // a stronger pulse pulls it further back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        g->ShownScrollDX = c.dx;
        g->ShownScrollDY = c.dy;
        g->Pulsers[1].Value = c.pulse;
        EXPECT_EQ(ChooseCursor(*g), CursorKind::Scroll);
        canvas.Clear();
        DrawCursor(*g);
        ASSERT_EQ(canvas.Calls.size(), 3u);  // shaft and two barbs
        const CanvasCall& shaft = canvas.Calls[0];
        EXPECT_EQ(shaft.x1, c.tipX);
        EXPECT_EQ(shaft.y1, c.tipY);
        EXPECT_EQ(shaft.x2, c.endX);
        EXPECT_EQ(shaft.y2, c.endY);
        EXPECT_EQ(shaft.Colour, 0x969696u);
    }
}

TEST_F(ScrollCursor, GivesWayToButtonsAndUnitsUnderTheCursor) {
    g->ShownScrollDX = 10;
    g->HoverButtonFlag = true;
    EXPECT_EQ(ChooseCursor(*g), CursorKind::Button);
    g->HoverButtonFlag = false;
    g->ShownScrollDX = 0;
    g->Players[1].SelectionFlags = SelectedAny;
    EXPECT_EQ(ChooseCursor(*g), CursorKind::Selection);  // no scroll: no arrow
}

TEST_F(ScrollCursor, ShakingViewKeepsTheCursorStill) {
    // A blast's shake jitters the camera every tick; the cursor does not turn into an arrow
    // pointing wherever the jitter went, and shows it again once the view is still.
    g->ShownScrollDX = -7;
    g->ShownScrollDY = 3;
    g->ScreenShake = 20;
    EXPECT_EQ(ChooseCursor(*g), CursorKind::Normal);
    g->Players[1].SelectionFlags = SelectedAny;
    EXPECT_EQ(ChooseCursor(*g), CursorKind::Selection);
    g->ScreenShake = 0;
    EXPECT_EQ(ChooseCursor(*g), CursorKind::Scroll);
}

}  // namespace
