/*
 * Draws points, lines, polygons, ellipses, boxes and text on an 800 by 600 canvas and checks the
 * result by reading its pixels back. The helpers turn a picture into a set of coordinates, a
 * bounding box or a set of colours, so whole drawings can be compared without stored reference
 * images. Text is mostly checked against itself: one drawing is shifted or clipped and must equal
 * another. A test that draws several times on its one canvas has to clear it in between, or
 * earlier pixels would be counted again.
 */
#include "raster/PixelCanvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "PngFile.h"
#include "TestFiles.h"
#include "raster/Glyphs.h"

namespace {

constexpr uint32_t Background = 0x000000;
// Colours are given as 0x00BBGGRR, so the lowest byte is red and the third byte is blue.
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Blue = 0xFF0000;
constexpr uint32_t Odd = 0x123456;  // distinct red, green and blue bytes

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel of the given colour inside the rectangle.
PixelSet PixelsOf(PixelCanvas& canvas, uint32_t colour, int x0 = 0, int y0 = 0,
                  int x1 = PixelCanvas::Width, int y1 = PixelCanvas::Height) {
    // The right and bottom limits are exclusive, and coordinates in the result are those of the
    // canvas, not relative to the rectangle. Being a set, it compares equal whatever order the
    // pixels were drawn in.
    PixelSet found;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (canvas.PixelAt(x, y) == colour)
                found.insert({x, y});
    return found;
}

struct Bounds {
    // The limits start out reversed so that the first pixel found sets all four. If nothing was
    // drawn, count stays 0 and the minimums remain above the maximums, so check count before
    // subtracting.
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    int count = 0;
};

// Counts whatever differs from black, so the canvas must have been cleared to Background and the
// shape must not be drawn in it.
Bounds DrawnBounds(PixelCanvas& canvas) {
    Bounds b;
    for (int y = 0; y < PixelCanvas::Height; ++y)
        for (int x = 0; x < PixelCanvas::Width; ++x)
            if (canvas.PixelAt(x, y) != Background) {
                b.minX = std::min(b.minX, x);
                b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y);
                b.maxY = std::max(b.maxY, y);
                ++b.count;
            }
    return b;
}

// Shows whether edges are blended: a smoothed edge would add shades beyond the colours passed to
// the drawing calls.
std::set<uint32_t> ColoursUsed(PixelCanvas& canvas) {
    std::set<uint32_t> colours;
    for (int y = 0; y < PixelCanvas::Height; ++y)
        for (int x = 0; x < PixelCanvas::Width; ++x)
            colours.insert(canvas.PixelAt(x, y));
    return colours;
}

class PixelCanvasTest : public ::testing::Test {
  protected:
    // The framework builds a new fixture for each test, so no drawing carries over from one test
    // to the next.
    std::unique_ptr<PixelCanvas> canvas = std::make_unique<PixelCanvas>();
};

TEST_F(PixelCanvasTest, ColoursArriveAsBlueGreenRedAndAreStoredForTheScreen) {
    // Odd is blue 0x12, green 0x34 and red 0x56. Storing it for the screen swaps the outer bytes
    // and gives 0x563412, while PixelAt swaps them back.
    canvas->Pixel(3, 4, Odd);
    EXPECT_EQ(canvas->PixelAt(3, 4), Odd);
    // The picture's own rows are 0x00RRGGBB, the layout the window uploads unchanged.
    EXPECT_EQ(canvas->Pixels()[4 * PixelCanvas::Width + 3], 0x563412u);
    // Points just outside must be dropped. Computed as y * 800 + x, they would land at index -1
    // and at 480000, one past the last pixel.
    canvas->Pixel(-1, 0, Red);
    canvas->Pixel(800, 599, Red);
    canvas->Pixel(0, 600, Red);
    EXPECT_TRUE(PixelsOf(*canvas, Red).empty());
    // Reading outside gives 0, which cannot be told apart from Background.
    EXPECT_EQ(canvas->PixelAt(800, 0), 0u);
}

TEST_F(PixelCanvasTest, ThinLinesLeaveOutTheirEndPixel) {
    struct Case {
        int x1, y1, x2, y2;
        PixelSet pixels;
    };
    // The end pixel is left out so that joined lines do not draw their shared corner twice. In the
    // case from (0,0) to (4,2) the exact heights at x = 1 and x = 3 are 0.5 and 1.5, and both
    // halves round up, to 1 and 2.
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
        // The cases share one canvas, so the previous line has to be wiped first.
        canvas->FillBox(0, 0, 800, 600, Background);
        canvas->Line(c.x1, c.y1, c.x2, c.y2, Red, 1);
        EXPECT_EQ(PixelsOf(*canvas, Red), c.pixels)
            << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST_F(PixelCanvasTest, LinesFromFarOutsideCrossThePictureStraight) {
    canvas->Line(-100000, 300, 100000, 300, Red, 1);
    // The two counts work together: 800 red pixels in the whole picture and 800 in row 300 mean
    // that no other row was touched.
    EXPECT_EQ(PixelsOf(*canvas, Red).size(), 800u);
    EXPECT_EQ(PixelsOf(*canvas, Red, 0, 300, 800, 301).size(), 800u);

    canvas->FillBox(0, 0, 800, 600, Background);
    // The span from INT_MIN to INT_MAX does not fit in an int, so this also exercises the width of
    // the arithmetic. The line is y = x, which crosses the picture once per row and therefore
    // gives 600 pixels.
    canvas->Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, Red, 1);
    const PixelSet diagonal = PixelsOf(*canvas, Red);
    EXPECT_EQ(diagonal.size(), 600u);
    for (const auto& p : diagonal)
        EXPECT_LE(std::abs(p.first - p.second), 1);
}

TEST_F(PixelCanvasTest, WideLinesCoverBothEnds) {
    // Unlike a one-pixel line, a wide one includes its end at x = 30. Width 3 around row 20 takes
    // in rows 19 to 21, and row 23 is well clear.
    canvas->Line(10, 20, 30, 20, Red, 3);
    EXPECT_EQ(canvas->PixelAt(10, 20), Red);
    EXPECT_EQ(canvas->PixelAt(30, 20), Red);
    EXPECT_EQ(canvas->PixelAt(20, 19), Red);
    EXPECT_EQ(canvas->PixelAt(20, 21), Red);
    EXPECT_EQ(canvas->PixelAt(20, 23), Background);
}

TEST_F(PixelCanvasTest, FilledPolygonHasItsOutlineAroundItsFill) {
    // The slanted side runs along x + y = 300. That puts (150,150) on the outline and (151,151),
    // with a sum of 302, outside.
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
    // Walks the inside, where x + y < 300: row 101 is checked from x = 101 to 198. Either fill or
    // outline will do, but a bare pixel would be a gap between them.
    for (int y = 101; y < 200; ++y)
        for (int x = 101; x < 300 - y; ++x)
            ASSERT_NE(canvas->PixelAt(x, y), Background) << x << "," << y;
}

TEST_F(PixelCanvasTest, UnfilledPolygonDrawsOnlyItsOutline) {
    const CanvasPoint square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    canvas->Polygon(square, 4, Blue, 1, false, Red);
    // The sides are 10 long and leave out their end pixel, which the next side then starts with,
    // so the closed outline has 4 * 10 = 40 pixels.
    EXPECT_EQ(PixelsOf(*canvas, Blue).size(), 40u);
    EXPECT_EQ(canvas->PixelAt(15, 15), Background);
    EXPECT_TRUE(PixelsOf(*canvas, Red).empty());

    // A single point or a null array must be ignored. Outline and fill are both red here, so a
    // stray pixel from either would show.
    canvas->Polygon(square, 1, Red, 1, true, Red);
    canvas->Polygon(nullptr, 4, Red, 1, true, Red);
    EXPECT_TRUE(PixelsOf(*canvas, Red).empty());
}

TEST_F(PixelCanvasTest, EllipseFillsItsBoxWithoutTheRightAndBottomEdges) {
    struct Case {
        int left, top, right, bottom;
    };
    // Boxes exclude their right and bottom edges: {100, 100, 110, 106} should reach columns 100 to
    // 109 and rows 100 to 105. The 3 by 2 box tests how small an ellipse can get and still fill
    // its box.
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
        // In a very small box the curve may well take the corner pixel, so the corner is tested
        // from a width of 8 upwards.
        if (c.right - c.left >= 8) {
            EXPECT_EQ(canvas->PixelAt(c.left, c.top), Background) << "corner outside the ellipse";
        }
        EXPECT_EQ(canvas->PixelAt(c.left, (c.top + c.bottom) / 2), Red);
    }
    // The loop clears before drawing, so the canvas still holds the last case, whose centre is
    // (320,212).
    EXPECT_EQ(canvas->PixelAt(320, 212), Odd);
    EXPECT_EQ(ColoursUsed(*canvas), (std::set<uint32_t>{Background, Red, Odd}));

    canvas->FillBox(0, 0, 800, 600, Background);
    canvas->Ellipse(300, 200, 340, 224, Red, 1, false, Odd);
    EXPECT_EQ(canvas->PixelAt(320, 212), Background);
    EXPECT_TRUE(PixelsOf(*canvas, Odd).empty());
    // A box of zero width has no inside to fill. The test looks for the fill colour because the
    // red outline of the previous ellipse is still on the canvas.
    canvas->Ellipse(5, 5, 5, 30, Red, 1, true, Odd);
    EXPECT_TRUE(PixelsOf(*canvas, Odd).empty());
}

TEST_F(PixelCanvasTest, BoxesCoverLeftToRightMinusOne) {
    canvas->FillBox(10, 20, 14, 23, Red);
    // Columns 10 to 13 and rows 20 to 22 make 4 * 3 = 12 pixels.
    EXPECT_EQ(PixelsOf(*canvas, Red).size(), 12u);
    const Bounds b = DrawnBounds(*canvas);
    EXPECT_EQ(b.minX, 10);
    EXPECT_EQ(b.maxX, 13);
    EXPECT_EQ(b.minY, 20);
    EXPECT_EQ(b.maxY, 22);

    canvas->FrameBox(100, 100, 110, 110, Blue, 2);
    // The frame lies wholly inside its 10 by 10 box. Two pixels off each side leave a 6 by 6 hole,
    // hence 100 - 36 = 64.
    EXPECT_EQ(PixelsOf(*canvas, Blue).size(), 100u - 36u);
    EXPECT_EQ(canvas->PixelAt(101, 101), Blue);
    EXPECT_EQ(canvas->PixelAt(102, 102), Background);
    EXPECT_EQ(canvas->PixelAt(109, 109), Blue);
    EXPECT_EQ(canvas->PixelAt(110, 105), Background);
}

TEST_F(PixelCanvasTest, TextLiesInsideItsAlignedBox) {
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
        // Folds the two alignments into one number, printed with a failure to tell which case it
        // was.
        const int align = static_cast<int>(c.alignX) * 2 + static_cast<int>(c.alignY);
        // Fatal, because with nothing drawn the bounds are still INT_MAX and INT_MIN and the
        // subtractions below would overflow.
        ASSERT_GT(b.count, 0) << align;
        // 12 points at 96 dpi is a 16-pixel em: the capitals stand about 12 pixels high.
        EXPECT_GE(b.maxY - b.minY, 9) << align;
        EXPECT_LE(b.maxY - b.minY, 16) << align;
        EXPECT_GE(b.maxX - b.minX, 60) << align;
        // The anchor is the first column of left-aligned text and one past the last column of
        // right-aligned text. The few pixels of tolerance allow for the blank margin beside the
        // outer letters.
        if (c.alignX == TextAlignX::Left) {
            EXPECT_GE(b.minX, 400) << align;
            EXPECT_LE(b.minX, 403) << align;
        } else if (c.alignX == TextAlignX::Right) {
            EXPECT_LT(b.maxX, 400) << align;
            EXPECT_GE(b.maxX, 396) << align;
        } else {
            EXPECT_LE(std::abs((b.minX + b.maxX) / 2 - 400), 2) << align;
        }
        // The anchor is the edge of the whole line, not of the letters. Capitals start a little
        // below the top edge, and this text has no descenders, so its ink stops somewhat short of
        // the bottom edge.
        if (c.alignY == TextAlignY::Top) {
            EXPECT_GE(b.minY, 300) << align;
            EXPECT_LE(b.minY, 305) << align;
        } else {
            EXPECT_LT(b.maxY, 300) << align;
            EXPECT_GE(b.maxY, 294) << align;
        }
        EXPECT_EQ(ColoursUsed(*canvas), (std::set<uint32_t>{Background, Odd})) << align;
    }
}

// Text drawn on a clean picture at (x, y): the pixels of its colour.
PixelSet Ink(PixelCanvas& canvas, std::string_view text, int32_t x, int32_t y, TextStyle style) {
    // Clearing makes the result hold this text alone, at the price of whatever the canvas held
    // before.
    canvas.FillBox(0, 0, 800, 600, Background);
    // The style came in by value, so forcing the colour does not change the caller's copy.
    style.Colour = Red;
    canvas.Text(x, y, text, style);
    return PixelsOf(canvas, Red);
}

// Does no clipping: pixels may end up outside the picture, and callers drop those where it
// matters.
PixelSet Shifted(const PixelSet& pixels, int dx, int dy) {
    PixelSet moved;
    for (const auto& p : pixels)
        moved.insert({p.first + dx, p.second + dy});
    return moved;
}

// The width of a text, from its glyphs' advances.
int32_t Advances(std::string_view text, const TextStyle& style) {
    int32_t width = 0;
    // The byte must be unsigned, since it indexes the glyph table and a signed char would be
    // negative from 0x80 up.
    for (const unsigned char c : text)
        width += (*FontFor(style.PointSize, style.Bold, style.Italic).Glyphs)[c].Advance;
    return width;
}

TEST_F(PixelCanvasTest, AlignmentMovesTheSameGlyphsByTheTextsWidthOrLineHeight) {
    const std::string_view text = "Hostile Units";
    for (const bool bold : {false, true}) {
        TextStyle style;
        style.PointSize = 10;
        style.Bold = bold;
        const BakedFont& font = FontFor(10, bold, false);
        const int32_t width = Advances(text, style);
        // The left-aligned drawing is the reference. The others must be the same pixels moved,
        // which proves that alignment changes neither the glyphs nor their spacing.
        const PixelSet left = Ink(*canvas, text, 400, 300, style);
        ASSERT_FALSE(left.empty());
        style.AlignX = TextAlignX::Right;
        EXPECT_EQ(Ink(*canvas, text, 400, 300, style), Shifted(left, -width, 0)) << bold;
        style.AlignX = TextAlignX::Centre;
        // Integer division drops the half pixel: a width of 61 would move the text left by 30.
        EXPECT_EQ(Ink(*canvas, text, 400, 300, style), Shifted(left, -width / 2, 0)) << bold;
        style.AlignY = TextAlignY::Bottom;
        style.AlignX = TextAlignX::Right;
        // Bottom alignment moves the text up by the full line height, ascent plus descent, so the
        // anchor is not the baseline.
        EXPECT_EQ(Ink(*canvas, text, 400, 300, style),
                  Shifted(left, -width, -(font.Ascent + font.Descent)))
            << bold;
    }
}

TEST_F(PixelCanvasTest, BoldAndItalicAreFacesOfTheirOwn) {
    const auto ink = [&](bool bold, bool italic) {
        TextStyle style;
        style.PointSize = 10;
        style.Bold = bold;
        style.Italic = italic;
        return Ink(*canvas, "Mission Accomplished", 10, 10, style);
    };
    const PixelSet regular = ink(false, false), bold = ink(true, false);
    const PixelSet italic = ink(false, true), boldItalic = ink(true, true);
    EXPECT_GT(bold.size(), regular.size());
    EXPECT_GT(boldItalic.size(), italic.size());
    // A set keeps equal members once, so a size of 4 means that no two faces drew the same pixels.
    EXPECT_EQ(std::set<PixelSet>({regular, bold, italic, boldItalic}).size(), 4u);
    // The slant: the oblique capital M leans right, its bottom row starting left of its top.
    const auto rowStart = [](const PixelSet& pixels, int row) {
        int x = 800;
        // The text starts at x = 10, so stopping before column 20 keeps later letters out. A row
        // without ink there returns 800.
        for (const auto& p : pixels)
            if (p.second == row && p.first < 20)
                x = std::min(x, p.first);
        return x;
    };
    // The baseline lies Ascent rows below the text's top at y = 10, and a glyph's Top counts rows
    // up from it. The letter's lowest row is the one just above the baseline.
    const int top =
        10 + FontFor(10, false, true).Ascent - (*FontFor(10, false, true).Glyphs)['M'].Top;
    const int bottom = 10 + FontFor(10, false, true).Ascent - 1;
    EXPECT_LT(rowStart(italic, bottom), rowStart(italic, top));
    EXPECT_EQ(rowStart(regular, bottom), rowStart(regular, top));
}

TEST_F(PixelCanvasTest, SizesBetweenTheBakedOnesUseTheOneBelow) {
    TextStyle style;
    const auto ink = [&](uint8_t size) {
        style.PointSize = size;
        return Ink(*canvas, "Quarks", 100, 100, style);
    };
    // Sizes 9 and 11 fall back to 8 and 10, and anything as large as 40 gets 12. Size 1 has
    // nothing below it and takes 7 instead, while 0 draws nothing.
    EXPECT_EQ(ink(9), ink(8));
    EXPECT_EQ(ink(11), ink(10));
    EXPECT_EQ(ink(40), ink(12));
    EXPECT_EQ(ink(1), ink(7));
    EXPECT_NE(ink(12), ink(10));
    EXPECT_TRUE(ink(0).empty());
}

TEST_F(PixelCanvasTest, EmptyTextAndCharactersWithoutGlyphsDrawNothingAndTakeNoRoom) {
    TextStyle style;
    // Right alignment subtracts the text's width, so a character without a glyph that still took
    // up room would push the visible letters left.
    style.AlignX = TextAlignX::Right;
    EXPECT_TRUE(Ink(*canvas, "", 400, 300, style).empty());
    // Control characters the font lacks, and the bytes the code page has no character for.
    const std::string_view none("\x01\t\n\x1F\x7F\x81\x8D\x8F\x90\x9D", 10);
    EXPECT_TRUE(Ink(*canvas, none, 400, 300, style).empty());
    EXPECT_EQ(Advances(none, style), 0);
    const PixelSet plain = Ink(*canvas, "A-Z", 400, 300, style);
    // The literal is split because a hex escape takes in as many hex digits as follow: "\x01A"
    // would be read as one character, swallowing the A.
    EXPECT_EQ(Ink(*canvas,
                  std::string("\x01"
                              "A\x81-\t"
                              "Z\x7F"),
                  400, 300, style),
              plain);
    // A zero byte is a character like the others: the text goes on past it.
    EXPECT_EQ(Ink(*canvas, std::string_view("A-\0Z", 4), 400, 300, style), plain);
}

TEST_F(PixelCanvasTest, TextCutAtAnEdgeKeepsTheRestOfItsPixels) {
    TextStyle style;
    style.PointSize = 12;
    style.Bold = true;
    const std::string_view text = "Cut @ the edge";
    // The reference is drawn where it fits completely, so it has the pixels that the cut versions
    // lose.
    const PixelSet whole = Ink(*canvas, text, 300, 300, style);
    const int32_t width = Advances(text, style);
    struct Case {
        int32_t x, y;
    };
    // The cases cut the text at the left, right, top and bottom edges, then at the top left and
    // bottom right corners.
    for (const Case& c : {Case{-37, 300}, Case{800 - width / 2, 300}, Case{300, -9}, Case{300, 592},
                          Case{-5, -7}, Case{790, 595}}) {
        PixelSet expected;
        // Moves the reference to the new place and drops what falls outside. For x = -37 that is a
        // shift of -337, and columns below 0 are discarded.
        for (const auto& p : Shifted(whole, c.x - 300, c.y - 300))
            if (p.first >= 0 && p.first < 800 && p.second >= 0 && p.second < 600)
                expected.insert(p);
        // Guards against a case that passes merely because both sets are empty.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(Ink(*canvas, text, c.x, c.y, style), expected) << c.x << "," << c.y;
    }
    EXPECT_TRUE(Ink(*canvas, text, 800, 300, style).empty());
    EXPECT_TRUE(Ink(*canvas, text, -width - 5, 300, style).empty());
    EXPECT_TRUE(Ink(*canvas, text, 300, 600, style).empty());
    EXPECT_TRUE(Ink(*canvas, text, 300, -40, style).empty());
    // At the extreme positions, adding glyph offsets or the ascent, or subtracting the width, must
    // not wrap round and bring the text back into view.
    EXPECT_TRUE(Ink(*canvas, text, INT32_MIN, INT32_MIN, style).empty());
    style.AlignX = TextAlignX::Right;
    EXPECT_TRUE(Ink(*canvas, text, INT32_MAX, INT32_MAX, style).empty());
}

TEST_F(PixelCanvasTest, AnyBytesInTextLeaveTheCanvasWorking) {
    TextStyle style;
    style.Colour = Red;
    std::string all;
    // Includes the zero byte, which std::string carries because it stores its length.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    canvas->Text(10, 10, all, style);
    EXPECT_FALSE(PixelsOf(*canvas, Red).empty());
    // Far longer than the picture is wide: what lies beyond it is left out.
    const std::string longText(100000, 'W');
    canvas->FillBox(0, 0, 800, 600, Background);
    canvas->Text(-5000, 100, longText, style);
    // Ink at both the left and right margins shows that the glyphs skipped before the picture do
    // not end the drawing early.
    EXPECT_FALSE(PixelsOf(*canvas, Red, 0, 90, 10, 130).empty());
    EXPECT_FALSE(PixelsOf(*canvas, Red, 790, 90, 800, 130).empty());
}

TEST_F(PixelCanvasTest, WritesThePictureAsPng) {
    // The three colour bytes differ, so a file with red and blue exchanged would not compare
    // equal.
    canvas->FillBox(0, 0, 800, 600, 0x11402A);
    // Marks the last pixel of the last row, which would be the first to go missing if the file
    // were cut short.
    canvas->Pixel(799, 599, Odd);
    TextStyle style;
    style.Colour = 0xFFFFFF;
    canvas->Text(100, 100, "Tech Level 10 Achieved", style);
    const std::filesystem::path file = TempFile("canvas.png");
    ASSERT_TRUE(canvas->WritePng(file.string()));
    PngPicture back;
    std::string error;
    ASSERT_TRUE(ReadPng(file.string(), back, error)) << error;
    ASSERT_EQ(back.Width, 800);
    ASSERT_EQ(back.Height, 600);
    // Counts the differences so that a bad file gives one failure instead of up to 480000.
    int32_t differ = 0;
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x)
            differ += back.At(x, y) != canvas->PixelAt(x, y) ? 1 : 0;
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(back.At(799, 599), Odd);
    std::filesystem::remove(file);
    EXPECT_FALSE(canvas->WritePng("/nonexistent-dir/x.png"));
}

}  // namespace
