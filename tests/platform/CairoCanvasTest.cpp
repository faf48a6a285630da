/*
 * Draws lines, shapes and text on a real CairoCanvas and checks the picture pixel by pixel. The
 * fixture gives every test a canvas of its own, and the helpers turn PixelAt into pixel sets,
 * bounding boxes and colour sets to compare. Drawn means different from Background, so the canvas
 * has to be wiped to Background before the next shape is measured. Whole pixels are expected, with
 * no blended colours at the edges, which is why shapes can be compared exactly while text
 * positions get a few pixels of tolerance.
 */
#include "platform/CairoCanvas.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "TestFiles.h"

namespace {

constexpr uint32_t Background = 0x000000;
// Colours given to the canvas hold red in the lowest byte, then green, then blue; the stored rows
// have them the other way round.
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Blue = 0xFF0000;
constexpr uint32_t Odd = 0x123456;  // distinct red, green and blue bytes

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel of the given colour inside the rectangle.
PixelSet PixelsOf(CairoCanvas& canvas, uint32_t colour, int x0 = 0, int y0 = 0,
                  int x1 = CairoCanvas::Width, int y1 = CairoCanvas::Height) {
    // x1 and y1 are exclusive, so the defaults cover the whole picture. A set ignores the order of
    // drawing, which lets a test compare exact shapes with ==.
    PixelSet found;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (canvas.PixelAt(x, y) == colour)
                found.insert({x, y});
    return found;
}

// Inclusive extremes of what was drawn. They start reversed so that the first pixel replaces all
// four; while count is 0 they mean nothing, and maxX - minX would overflow.
struct Bounds {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    int count = 0;
};

// Any colour other than Background counts, so a stray blended pixel widens the bounds, and so does
// anything left over from an earlier drawing.
Bounds DrawnBounds(CairoCanvas& canvas) {
    Bounds b;
    for (int y = 0; y < CairoCanvas::Height; ++y)
        for (int x = 0; x < CairoCanvas::Width; ++x)
            if (canvas.PixelAt(x, y) != Background) {
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
                ++b.count;
            }
    return b;
}

// Shows up antialiasing: a blended edge would add a colour that the test never asked for.
std::set<uint32_t> ColoursUsed(CairoCanvas& canvas) {
    std::set<uint32_t> colours;
    for (int y = 0; y < CairoCanvas::Height; ++y)
        for (int x = 0; x < CairoCanvas::Width; ++x)
            colours.insert(canvas.PixelAt(x, y));
    return colours;
}

class CairoCanvasTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test draws on a canvas that
    // could not be set up.
    void SetUp() override { ASSERT_TRUE(canvas->Ok()); }
    std::unique_ptr<CairoCanvas> canvas = std::make_unique<CairoCanvas>();
};

TEST_F(CairoCanvasTest, ColoursArriveAsBlueGreenRedAndAreStoredForTheScreen) {
    canvas->Pixel(3, 4, Odd);
    EXPECT_EQ(canvas->PixelAt(3, 4), Odd);
    // The picture's own rows are 0x00RRGGBB, the layout the window uploads unchanged.
    const uint8_t* row = canvas->Pixels() + 4 * canvas->Stride();
    // Stride counts bytes, so row 4 is found on the byte pointer before the cast lets [3] count
    // pixels. Odd is blue 0x12, green 0x34, red 0x56, hence 0x563412 once red is on top.
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(row)[3], 0x563412u);
    // Writes left of, right of and below the picture must be dropped, not wrapped into a
    // neighbouring row; the scan for Red covers every pixel.
    canvas->Pixel(-1, 0, Red);
    canvas->Pixel(800, 599, Red);
    canvas->Pixel(0, 600, Red);
    EXPECT_TRUE(PixelsOf(*canvas, Red).empty());
    // Reading outside yields 0, the same value as Background, so the two cannot be told apart.
    EXPECT_EQ(canvas->PixelAt(800, 0), 0u);
}

TEST_F(CairoCanvasTest, ThinLinesLeaveOutTheirEndPixel) {
    struct Case {
        int x1, y1, x2, y2;
        PixelSet pixels;
    };
    // The start pixel is drawn and the end pixel is not, so direction matters and a line from a
    // point to itself is empty. From (0,0) to (4,2) y grows by a half per step: 0.5 at x = 1 goes
    // to row 1 and 1.5 at x = 3 to row 2, so halves round up.
    const Case cases[] = {
        {10, 10, 14, 10, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
        {14, 10, 10, 10, {{14, 10}, {13, 10}, {12, 10}, {11, 10}}},
        {10, 10, 10, 7, {{10, 10}, {10, 9}, {10, 8}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {5, 5, 5, 5, {}},
        // Only the part inside the picture is drawn.
        {-5, 2, 3, 2, {{0, 2}, {1, 2}, {2, 2}}},
        {797, 599, 803, 599, {{797, 599}, {798, 599}, {799, 599}}},
    };
    for (const Case& c : cases) {
        // Wiped for every case, since the comparison below is with the exact set of red pixels.
        canvas->FillBox(0, 0, 800, 600, Background);
        canvas->Line(c.x1, c.y1, c.x2, c.y2, Red, 1);
        EXPECT_EQ(PixelsOf(*canvas, Red), c.pixels)
            << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST_F(CairoCanvasTest, LinesFromFarOutsideCrossThePictureStraight) {
    canvas->Line(-100000, 300, 100000, 300, Red, 1);
    EXPECT_EQ(PixelsOf(*canvas, Red).size(), 800u);
    // 800 red pixels in all and 800 in row 300 together mean that no other row was touched.
    EXPECT_EQ(PixelsOf(*canvas, Red, 0, 300, 800, 301).size(), 800u);

    canvas->FillBox(0, 0, 800, 600, Background);
    // The span from INT_MIN to INT_MAX does not fit in an int, so lengths and slopes need wider
    // arithmetic. The picture has 600 rows, so the diagonal leaves one pixel in each.
    canvas->Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, Red, 1);
    const PixelSet diagonal = PixelsOf(*canvas, Red);
    EXPECT_EQ(diagonal.size(), 600u);
    for (const auto& p : diagonal)
        EXPECT_LE(std::abs(p.first - p.second), 1);
}

TEST_F(CairoCanvasTest, WideLinesCoverBothEnds) {
    // Unlike a line of width 1, this one includes its end at x = 30. Width 3 is centred on row 20
    // and reaches rows 19 and 21.
    canvas->Line(10, 20, 30, 20, Red, 3);
    EXPECT_EQ(canvas->PixelAt(10, 20), Red);
    EXPECT_EQ(canvas->PixelAt(30, 20), Red);
    EXPECT_EQ(canvas->PixelAt(20, 19), Red);
    EXPECT_EQ(canvas->PixelAt(20, 21), Red);
    EXPECT_EQ(canvas->PixelAt(20, 23), Background);
}

TEST_F(CairoCanvasTest, FilledPolygonHasItsOutlineAroundItsFill) {
    // The slanted side runs where x + y = 300: (130,130) lies inside, (150,150) on the line and
    // (151,151) just beyond it.
    const CanvasPoint triangle[] = {{100, 100}, {200, 100}, {100, 200}};
    canvas->Polygon(triangle, 3, Red, 1, true, Odd);
    EXPECT_EQ(canvas->PixelAt(130, 130), Odd);
    for (const CanvasPoint& corner : triangle)
        EXPECT_EQ(canvas->PixelAt(corner.x, corner.y), Red);
    EXPECT_EQ(canvas->PixelAt(150, 100), Red);
    EXPECT_EQ(canvas->PixelAt(150, 150), Red);  // on the slanted side
    EXPECT_EQ(canvas->PixelAt(151, 151), Background);
    EXPECT_EQ(canvas->PixelAt(99, 150), Background);
    // Whole pixels only, and no pixel between the fill and its outline left uncovered.
    EXPECT_EQ(ColoursUsed(*canvas), (std::set<uint32_t>{Background, Red, Odd}));
    // Walks the interior only: in row 101 x runs from 101 to 198, stopping short of the slanted
    // side. ASSERT ends the test at the first gap instead of reporting every pixel.
    for (int y = 101; y < 200; ++y)
        for (int x = 101; x < 300 - y; ++x)
            ASSERT_NE(canvas->PixelAt(x, y), Background) << x << "," << y;
}

TEST_F(CairoCanvasTest, UnfilledPolygonDrawsOnlyItsOutline) {
    const CanvasPoint square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    canvas->Polygon(square, 4, Blue, 1, false, Red);
    // Each side of 10 pixels leaves out its end, where the next side starts, so the corners count
    // once: 4 * 10 = 40.
    EXPECT_EQ(PixelsOf(*canvas, Blue).size(), 40u);
    EXPECT_EQ(canvas->PixelAt(15, 15), Background);
    EXPECT_TRUE(PixelsOf(*canvas, Red).empty());

    // Fewer than two points, or no point array whatever the count says, must draw nothing, neither
    // outline nor fill.
    canvas->Polygon(square, 1, Red, 1, true, Red);
    canvas->Polygon(nullptr, 4, Red, 1, true, Red);
    EXPECT_TRUE(PixelsOf(*canvas, Red).empty());
}

TEST_F(CairoCanvasTest, EllipseFillsItsBoxWithoutTheRightAndBottomEdges) {
    struct Case {
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {100, 100, 110, 106}, {50, 50, 66, 66}, {10, 10, 13, 12}, {300, 200, 340, 224}};
    for (const Case& c : cases) {
        canvas->FillBox(0, 0, 800, 600, Background);
        canvas->Ellipse(c.left, c.top, c.right, c.bottom, Red, 1, true, Odd);
        const Bounds b = DrawnBounds(*canvas);
        EXPECT_EQ(b.minX, c.left) << c.left << "," << c.top;
        EXPECT_EQ(b.maxX, c.right - 1) << c.left << "," << c.top;
        EXPECT_EQ(b.minY, c.top) << c.left << "," << c.top;
        EXPECT_EQ(b.maxY, c.bottom - 1) << c.left << "," << c.top;
        // The smallest box is only 3 by 2 pixels, too small to expect an empty corner, so the
        // check is kept to boxes at least 8 wide.
        if (c.right - c.left >= 8) {
            EXPECT_EQ(canvas->PixelAt(c.left, c.top), Background) << "corner outside the ellipse";
        }
        EXPECT_EQ(canvas->PixelAt(c.left, (c.top + c.bottom) / 2), Red);
    }
    // Looks at the last case, still on the canvas: (320,212) is the centre of the box from
    // (300,200) to (340,224).
    EXPECT_EQ(canvas->PixelAt(320, 212), Odd);
    EXPECT_EQ(ColoursUsed(*canvas), (std::set<uint32_t>{Background, Red, Odd}));

    canvas->FillBox(0, 0, 800, 600, Background);
    canvas->Ellipse(300, 200, 340, 224, Red, 1, false, Odd);
    EXPECT_EQ(canvas->PixelAt(320, 212), Background);
    EXPECT_TRUE(PixelsOf(*canvas, Odd).empty());
    // A box of no width has nothing to fill. Red from the ellipse before is still there, so only
    // the fill colour is looked for.
    canvas->Ellipse(5, 5, 5, 30, Red, 1, true, Odd);
    EXPECT_TRUE(PixelsOf(*canvas, Odd).empty());
}

TEST_F(CairoCanvasTest, BoxesCoverLeftToRightMinusOne) {
    canvas->FillBox(10, 20, 14, 23, Red);
    // Right and bottom are exclusive: (14 - 10) * (23 - 20) = 12 pixels.
    EXPECT_EQ(PixelsOf(*canvas, Red).size(), 12u);
    const Bounds b = DrawnBounds(*canvas);
    EXPECT_EQ(b.minX, 10);
    EXPECT_EQ(b.maxX, 13);
    EXPECT_EQ(b.minY, 20);
    EXPECT_EQ(b.maxY, 22);

    canvas->FrameBox(100, 100, 110, 110, Blue, 2);
    // The frame grows inwards: a 10 by 10 box less the 6 by 6 hole that a border of 2 leaves is 64
    // pixels, and (102,102) is the first pixel of the hole.
    EXPECT_EQ(PixelsOf(*canvas, Blue).size(), 100u - 36u);
    EXPECT_EQ(canvas->PixelAt(101, 101), Blue);
    EXPECT_EQ(canvas->PixelAt(102, 102), Background);
    EXPECT_EQ(canvas->PixelAt(109, 109), Blue);
    EXPECT_EQ(canvas->PixelAt(110, 105), Background);
}

TEST_F(CairoCanvasTest, TextLiesInsideItsAlignedBox) {
    struct Case {
        TextAlignX alignX;
        TextAlignY alignY;
    };
    const Case cases[] = {{TextAlignX::Left, TextAlignY::Top},
                          {TextAlignX::Right, TextAlignY::Top},
                          {TextAlignX::Centre, TextAlignY::Top},
                          {TextAlignX::Left, TextAlignY::Bottom},
                          {TextAlignX::Right, TextAlignY::Bottom}};
    for (const Case& c : cases) {
        canvas->FillBox(0, 0, 800, 600, Background);
        TextStyle style;
        style.Colour = Odd;
        style.PointSize = 12;
        style.AlignX = c.alignX;
        style.AlignY = c.alignY;
        canvas->Text(400, 300, "Hostile Units", style);
        const Bounds b = DrawnBounds(*canvas);
        // Only a label that tells the cases apart in failure messages.
        const int align = static_cast<int>(c.alignX) * 2 + static_cast<int>(c.alignY);
        // Has to be fatal: with nothing drawn, the subtractions below would work on the reversed
        // starting extremes.
        ASSERT_GT(b.count, 0) << align;
        // 12 points at 96 dpi is a 16-pixel em: the capitals stand about 12 pixels high.
        EXPECT_GE(b.maxY - b.minY, 9) << align;
        EXPECT_LE(b.maxY - b.minY, 16) << align;
        EXPECT_GE(b.maxX - b.minX, 60) << align;
        if (c.alignX == TextAlignX::Left) {
            // The anchor is x = 400. Left-aligned text may begin up to 3 pixels after it, for the
            // blank margin of the first glyph; right-aligned text must end before it.
            EXPECT_GE(b.minX, 400) << align;
            EXPECT_LE(b.minX, 403) << align;
        } else if (c.alignX == TextAlignX::Right) {
            EXPECT_LT(b.maxX, 400) << align;
            EXPECT_GE(b.maxX, 396) << align;
        } else {
            EXPECT_LE(std::abs((b.minX + b.maxX) / 2 - 400), 2) << align;
        }
        if (c.alignY == TextAlignY::Top) {
            EXPECT_GE(b.minY, 300) << align;
            EXPECT_LE(b.minY, 305) << align;
        } else {
            // The text has no descenders, so with bottom alignment a few blank rows may remain
            // between the letters and the anchor.
            EXPECT_LT(b.maxY, 300) << align;
            EXPECT_GE(b.maxY, 294) << align;
        }
        EXPECT_EQ(ColoursUsed(*canvas), (std::set<uint32_t>{Background, Odd})) << align;
    }
}

TEST_F(CairoCanvasTest, TextStylesChangeTheGlyphsAndSizesScale) {
    // Wipes the canvas first and leaves the text on it, so a caller can use the returned pixels or
    // measure the picture afterwards.
    auto ink = [&](bool bold, bool italic, uint8_t size) {
        canvas->FillBox(0, 0, 800, 600, Background);
        TextStyle style;
        style.Colour = Red;
        style.PointSize = size;
        style.Bold = bold;
        style.Italic = italic;
        canvas->Text(10, 10, "Mission Accomplished", style);
        return PixelsOf(*canvas, Red);
    };
    const PixelSet regular = ink(false, false, 10);
    const PixelSet bold = ink(true, false, 10);
    const PixelSet italic = ink(false, true, 10);
    EXPECT_GT(bold.size(), regular.size());
    EXPECT_NE(italic, regular);
    EXPECT_NE(italic, bold);
    // The returned set is dropped; DrawnBounds reads the picture, and must do so before the next
    // call wipes it.
    ink(false, false, 20);
    const Bounds big = DrawnBounds(*canvas);
    ink(false, false, 10);
    const Bounds small = DrawnBounds(*canvas);
    // Hinting keeps glyphs on whole pixels, so twice the size is only about twice as wide.
    const double ratio = double(big.maxX - big.minX) / (small.maxX - small.minX);
    EXPECT_GT(ratio, 1.8);
    EXPECT_LT(ratio, 2.3);
    EXPECT_TRUE(ink(false, false, 0).empty());
}

TEST_F(CairoCanvasTest, AnyBytesInTextLeaveTheCanvasWorking) {
    TextStyle style;
    style.Colour = Red;
    // The length is given because the bytes include a zero, at which a plain C string would end.
    canvas->Text(10, 10, std::string_view("\xC3\x28 \x80\x81\xE9\xFF\0x", 9), style);
    EXPECT_FALSE(PixelsOf(*canvas, Red).empty());
    canvas->FillBox(0, 0, 800, 600, Background);
    // A Cairo context that has met an error ignores all later drawing, so a shape that still
    // appears proves the text left none behind.
    canvas->Ellipse(10, 10, 20, 20, Blue, 1, true, Blue);
    EXPECT_EQ(canvas->PixelAt(15, 15), Blue);
    const std::string longText(5000, 'W');
    canvas->Text(0, 100, longText, style);
    EXPECT_EQ(canvas->PixelAt(15, 15), Blue);
}

TEST_F(CairoCanvasTest, WritesThePictureAsPng) {
    canvas->FillBox(0, 0, 800, 600, 0x11402A);
    canvas->Pixel(799, 599, Odd);
    const std::filesystem::path file = TempFile("canvas.png");
    ASSERT_TRUE(canvas->WritePng(file.string()));
    cairo_surface_t* back = cairo_image_surface_create_from_png(file.string().c_str());
    // Cairo reports a failed read through the status of the surface, not with a null pointer, so
    // this comes before any use of the data.
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), 800);
    EXPECT_EQ(cairo_image_surface_get_height(back), 600);
    const uint8_t* data = cairo_image_surface_get_data(back);
    const int stride = cairo_image_surface_get_stride(back);
    // The top byte is masked off because only the three colour bytes matter here.
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(data)[0] & 0xFFFFFF, 0x2A4011u);
    // The last pixel of the last row shows that the file holds the full picture with its rows in
    // order.
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(data + 599 * stride)[799] & 0xFFFFFF, 0x563412u);
    cairo_surface_destroy(back);
    std::filesystem::remove(file);
    EXPECT_FALSE(canvas->WritePng("/nonexistent-dir/x.png"));
}

}  // namespace
