// The game's primitives and frame on the real drawing surface: the pixels, not just the calls.
#include <gtest/gtest.h>

#include <memory>

#include "raster/PixelCanvas.h"
#include "render/CameraModule.h"
#include "render/GraphicWorks.h"
#include "render/Graphics.h"
#include "shell/Game.h"

namespace {

// Each test gets its own Game and canvas, so no pixel or unit carries over. The fixture owns both,
// and the game only borrows the canvas through Surface. Members are destroyed in reverse order, so
// the canvas goes before the Game.
struct PixelPicture : ::testing::Test {
    std::unique_ptr<Game> g = std::make_unique<Game>();
    std::unique_ptr<PixelCanvas> canvas = std::make_unique<PixelCanvas>();
    void SetUp() override {
        InitAngleTables(*g);
        InitWeaponTypes(*g);
        InitUnitTypes(*g);
        InitCamera(*g);
        InitCounters(*g);
        g->HumanPlayer = 1;
        g->Surface = canvas.get();
        // Black is the tests' mark for an untouched pixel: a later reading of 0 means nothing was
        // drawn there.
        canvas->FillBox(0, 0, 800, 600, 0);
    }
};

TEST_F(PixelPicture, FilledPolygonHasItsFillInsideAndItsOutlineOnTheEdge) {
    // The second and third numbers of each corner are equal here, so body and shadow line
    // coincide; the next test sets them 40 apart.
    const Vector3 corners[3] = {{100, 100, 100}, {200, 100, 100}, {150, 180, 180}};
    DrawPolygon(*g, 3, corners, 1, 0x0000FF, true, 0x00FF00);
    // At y 130 the slanted sides lie near x 119 and x 181, so x 150 is well clear of the outline.
    // The last two points are ten pixels above the top edge and ten below the tip.
    EXPECT_EQ(canvas->PixelAt(150, 130), 0x00FF00u);
    EXPECT_EQ(canvas->PixelAt(150, 100), 0x0000FFu);
    EXPECT_EQ(canvas->PixelAt(150, 90), 0u);
    EXPECT_EQ(canvas->PixelAt(150, 190), 0u);
}

TEST_F(PixelPicture, ShadowedPolygonLeavesItsShadowBelowTheRaisedBody) {
    // Corners 40 pixels above their shadow line.
    const Vector3 corners[3] = {{100, 100, 140}, {140, 100, 140}, {120, 120, 160}};
    DrawShadowedPolygon(*g, 3, corners, 1, 0xFFFFFF, true, 0x808080);
    // The body spans y 100 to 120 and its shadow y 140 to 160, so the two don't overlap. Each is
    // probed 8 pixels below its top edge.
    EXPECT_EQ(canvas->PixelAt(120, 108), 0x808080u);
    EXPECT_EQ(canvas->PixelAt(120, 148), static_cast<uint32_t>(g->ShadowColour));
}

TEST_F(PixelPicture, OnePixelLineCoversItsStartButNotItsEnd) {
    DrawLine(*g, 10, 20, 50, 50, 0xFFFFFF, 1);
    for (int32_t x = 10; x < 20; ++x)
        EXPECT_EQ(canvas->PixelAt(x, 50), 0xFFFFFFu) << x;
    // The end point is excluded: a line from 10 to 20 lights x 10 to 19.
    EXPECT_EQ(canvas->PixelAt(20, 50), 0u);
    EXPECT_EQ(canvas->PixelAt(15, 49), 0u);
    EXPECT_EQ(canvas->PixelAt(15, 51), 0u);
}

TEST_F(PixelPicture, BlockSitsOnePixelPastItsCorner) {
    DrawBlock(*g, 100, 100, 2, 0x00FFFF);
    // Size 2 at 100 covers 100 and 101, so 99 and 102 must stay black.
    EXPECT_EQ(canvas->PixelAt(100, 100), 0x00FFFFu);
    EXPECT_EQ(canvas->PixelAt(101, 101), 0x00FFFFu);
    EXPECT_EQ(canvas->PixelAt(99, 100), 0u);
    EXPECT_EQ(canvas->PixelAt(102, 101), 0u);
}

TEST_F(PixelPicture, TextLiesInsideTheBoxItsFlagsAlignItTo) {
    struct Case {
        uint8_t flags;
        int32_t left, top, right, bottom;  // where glyph pixels may be
    };
    const Case cases[] = {
        {0, 400, 300, 520, 330},   // top left at the point
        {12, 280, 270, 400, 300},  // bottom right at the point
        {16, 340, 300, 460, 330},  // centred, hanging from the point
    };
    for (const Case& c : cases) {
        // Glyphs left from the previous case would be counted as outside this one's box.
        canvas->FillBox(0, 0, 800, 600, 0);
        DrawText(*g, "Impact", 400, 300, 0xFFFFFF, 10, c.flags);
        // left and right start at the far opposite ends, so the first lit pixel replaces both.
        int32_t inside = 0, outside = 0, left = 800, right = 0;
        // The scanned window reaches beyond all three boxes on every side, so text that strays a
        // little is counted as outside.
        for (int32_t y = 250; y < 350; ++y)
            for (int32_t x = 250; x < 550; ++x) {
                if (canvas->PixelAt(x, y) == 0)
                    continue;
                const bool in = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                (in ? inside : outside)++;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        // Without this lower bound, a text that drew nothing would pass the outside check.
        EXPECT_GT(inside, 20) << int(c.flags);
        EXPECT_EQ(outside, 0) << int(c.flags);
        if (c.flags == 16) {
            // The middle of the lit pixels may be 3 off, since glyphs rarely fill their advance
            // width evenly.
            EXPECT_NEAR((left + right) / 2, 400, 3);
        }
    }
}

TEST_F(PixelPicture, TheHumanCoreIsADiscOverItsGroundShadow) {
    Player& human = g->Players[1];
    human.Palette = {0xFF8080, 0xFF4040, 0xFFFFFF, 0xC00000, 0x800000, 0xFFFFFF, 0xFFC0C0};
    Unit& core = g->Units[1];
    core.Active = UnitActive;
    core.UnitType = Core;
    core.Owner = 1;
    // The checks below expect this position at (400, 300) on the screen, with the camera as
    // InitCamera leaves it.
    core.Position = {400, 500, 0};
    g->TickCount = 1;  // no blink
    // The cursor is part of the frame, so it is parked away from the probed pixels.
    g->CursorX = 100;
    g->CursorY = 100;
    DrawFrame(*g);
    // The expected colour is looked up through FillShade, so the test holds whichever shade the
    // core type uses.
    const uint32_t fill = static_cast<uint32_t>(human.Palette[g->UnitTypes[Core].FillShade]);
    EXPECT_EQ(canvas->PixelAt(400, 300), fill);
    EXPECT_EQ(canvas->PixelAt(400, 296), fill);
    // Twenty pixels below the centre the ground shows again, which bounds the disc's size.
    EXPECT_EQ(canvas->PixelAt(400, 320), static_cast<uint32_t>(g->GroundColour));
    EXPECT_EQ(canvas->PixelAt(600, 450), static_cast<uint32_t>(g->GroundColour));
}

}  // namespace
