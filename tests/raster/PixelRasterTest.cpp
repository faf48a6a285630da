// The shapes written straight into the picture, checked pixel by pixel against plain geometry:
// a pixel belongs to a shape when its centre does.
#include "raster/PixelRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t Empty = 0;
constexpr uint32_t Ink = 0xFF0000;
constexpr uint32_t Fill = 0x00FF00;
// Differs from the colours the tests draw with, so a stray write into the band changes it.
constexpr uint32_t Guard = 0xABCDEF;

// A small picture with a guard band right of every row and below the last, which no shape may
// touch.
struct Picture {
    static constexpr int32_t Width = 64;
    static constexpr int32_t Height = 48;
    // Rows are 72 apart but 64 wide. A shape that ran over the right side would hit the guard
    // first, instead of silently continuing in the next row.
    static constexpr int32_t Stride = Width + 8;
    // Must be declared before raster, whose initialiser takes the address of this buffer; members
    // are initialised in the order of declaration.
    std::vector<uint32_t> pixels = std::vector<uint32_t>(Stride * (Height + 4), Guard);
    PixelRaster raster{pixels.data(), Width, Height, Stride};

    // Clears through the raster's own FillBox, so the band keeps its guard colour only if that
    // call respects the picture's size.
    Picture() { raster.FillBox(0, 0, Width, Height, Empty); }
    uint32_t At(int32_t x, int32_t y) const { return pixels[y * Stride + x]; }
    bool GuardIntact() const {
        for (int32_t y = 0; y < Height + 4; ++y)
            for (int32_t x = 0; x < Stride; ++x)
                if ((x >= Width || y >= Height) && pixels[y * Stride + x] != Guard)
                    return false;
        return true;
    }
};

// Even-odd inside test of a point against a polygon, by counting edge crossings of a ray to the
// right, with a tiny upward nudge so that no ray passes through a corner.
bool StrictlyInside(double px, double py, const std::vector<CanvasPoint>& poly) {
    bool inside = false;
    py += 1e-7;
    for (size_t i = 0; i < poly.size(); ++i) {
        const CanvasPoint& a = poly[i];
        const CanvasPoint& b = poly[(i + 1) % poly.size()];
        // Counts an edge when one end is above the ray and the other is not. A horizontal edge has
        // both ends on the same side and is skipped, which also keeps the division below from
        // dividing by zero.
        if ((a.y > py) != (b.y > py)) {
            const double x = a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x > px)
                inside = !inside;
        }
    }
    return inside;
}

// Projects the point onto the line and clamps the position t to the segment, so beyond an end the
// distance is to that end. For (13,4) and a segment from (0,0) to (10,0), t = 1.3 becomes 1 and
// the distance is 5. A segment of zero length is treated as a point.
double DistanceToSegment(double px, double py, const CanvasPoint& a, const CanvasPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    double t = l2 == 0 ? 0 : ((px - a.x) * dx + (py - a.y) * dy) / l2;
    t = std::fmax(0, std::fmin(1, t));
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// A fixed sequence of small numbers, so the shapes below are the same on every run.
struct Numbers {
    uint32_t state = 12345;
    // Both limits are included: Next(3, 6) takes the remainder by 4 and gives 3 to 6. The shift
    // drops the lowest bits, which in this kind of generator repeat after very few steps.
    int32_t Next(int32_t lo, int32_t hi) {
        state = state * 1103515245u + 12345u;
        return lo + static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(hi - lo + 1));
    }
};

TEST(PixelRaster, FillCoversThePixelsInsideAndNoneOutside) {
    // One generator runs through the 300 rounds, so adding or removing a Next call changes the
    // shapes that follow.
    Numbers n;
    for (int round = 0; round < 300; ++round) {
        Picture pic;
        std::vector<CanvasPoint> poly(static_cast<size_t>(n.Next(3, 6)));
        for (CanvasPoint& p : poly)
            p = {n.Next(-10, 73), n.Next(-10, 57)};  // partly outside the picture too
        pic.raster.Polygon(poly.data(), static_cast<int32_t>(poly.size()), Ink, 1, true, Fill);
        for (int32_t y = 0; y < Picture::Height; ++y)
            for (int32_t x = 0; x < Picture::Width; ++x) {
                // A pixel centre exactly on an edge, within rounding, has no clear side, so it is
                // left out of the comparison.
                const bool onEdge = [&] {
                    for (size_t i = 0; i < poly.size(); ++i)
                        if (DistanceToSegment(x, y, poly[i], poly[(i + 1) % poly.size()]) < 1e-9)
                            return true;
                    return false;
                }();
                if (onEdge)
                    continue;  // the outline's or the fill's
                const uint32_t c = pic.At(x, y);
                // An inside pixel may show outline or fill but not stay empty. Outside, outline
                // colour is accepted, because a thin line rounds to whole pixels and can lie
                // slightly off the true edge; fill colour is not.
                if (StrictlyInside(x, y, poly))
                    ASSERT_NE(c, Empty) << "round " << round << " at " << x << "," << y;
                else if (c == Fill)
                    FAIL() << "fill outside, round " << round << " at " << x << "," << y;
            }
        ASSERT_TRUE(pic.GuardIntact()) << round;
    }
}

TEST(PixelRaster, CrossingOutlinesFillByTheEvenOddRule) {
    Picture pic;
    // A five-pointed star drawn in one stroke: its middle is crossed twice, so it stays empty.
    const CanvasPoint star[] = {{30, 2}, {42, 40}, {10, 16}, {50, 16}, {18, 40}};
    pic.raster.Polygon(star, 5, Ink, 1, true, Fill);
    // A ray from the middle to the right crosses two edges, an even number, which counts as
    // outside. From a tip of the star it crosses one.
    EXPECT_EQ(pic.At(30, 22), Empty);
    EXPECT_EQ(pic.At(30, 8), Fill);   // the top point
    EXPECT_EQ(pic.At(14, 18), Fill);  // the left point
}

TEST(PixelRaster, WidePensCoverThePixelsWithinHalfTheirWidth) {
    struct Case {
        CanvasPoint a, b;
        uint8_t width;
    };
    const Case cases[] = {{{10, 20}, {40, 20}, 2}, {{10, 20}, {40, 20}, 3}, {{20, 5}, {20, 40}, 4},
                          {{5, 5}, {50, 30}, 3},   {{50, 5}, {12, 44}, 5},  {{30, 30}, {31, 35}, 2},
                          {{-20, 10}, {90, 30}, 6}};
    for (const Case& c : cases) {
        Picture pic;
        pic.raster.Line(c.a.x, c.a.y, c.b.x, c.b.y, Ink, c.width);
        // The expected shape is the set of points closer than half the width to the segment, so
        // the ends are round. Width 3 gives 1.5, which takes the line's own row and one on either
        // side.
        const double r = c.width / 2.0;
        for (int32_t y = 0; y < Picture::Height; ++y)
            for (int32_t x = 0; x < Picture::Width; ++x) {
                const double d = DistanceToSegment(x, y, c.a, c.b);
                // With an even width, rows can lie exactly on the limit: for width 2 along row 20,
                // rows 19 and 21 are both at distance 1. The next test settles how many of them
                // are drawn.
                if (std::fabs(d - r) < 1e-9)
                    continue;  // exactly on the pen's edge: one side takes it
                EXPECT_EQ(pic.At(x, y) == Ink, d < r)
                    << "width " << int(c.width) << " at " << x << "," << y;
            }
        EXPECT_TRUE(pic.GuardIntact());
    }
}

TEST(PixelRaster, AnEvenPenIsAsManyPixelsAcrossAsItsWidth) {
    for (uint8_t width = 2; width <= 6; ++width) {
        Picture pic;
        // The two lines are measured where they do not meet. The level one is at most 6 pixels
        // thick around row 24, so it stays clear of row 30, where the upright one is counted.
        pic.raster.Line(10, 24, 50, 24, Ink, width);
        pic.raster.Line(5, 5, 5, 40, Ink, width);
        int across = 0, down = 0;
        for (int32_t y = 0; y < Picture::Height; ++y)
            across += pic.At(30, y) == Ink ? 1 : 0;
        for (int32_t x = 0; x < 20; ++x)
            down += pic.At(x, 30) == Ink ? 1 : 0;
        EXPECT_EQ(across, width);
        EXPECT_EQ(down, width);
    }
}

// The outline of a thin ellipse is one closed ring: its pixels hang together corner to corner,
// and the fill inside never touches the outside.
TEST(PixelRaster, AThinEllipseOutlineClosesAroundItsFill) {
    struct Box {
        int32_t l, t, r, b;
    };
    // The last but two box is the whole picture, where the ring touches the picture's own edges.
    const Box boxes[] = {{2, 2, 60, 40}, {10, 10, 22, 17}, {5, 5, 11, 9},  {20, 3, 27, 45},
                         {0, 0, 64, 48}, {30, 20, 36, 26}, {8, 30, 58, 36}};
    for (const Box& box : boxes) {
        Picture pic;
        pic.raster.Ellipse(box.l, box.t, box.r, box.b, Ink, 1, true, Fill);
        int ring = 0, fill = 0;
        std::vector<std::pair<int32_t, int32_t>> stack;
        std::vector<bool> seen(Picture::Width * Picture::Height, false);
        for (int32_t y = 0; y < Picture::Height; ++y)
            for (int32_t x = 0; x < Picture::Width; ++x) {
                const uint32_t c = pic.At(x, y);
                ring += c == Ink ? 1 : 0;
                fill += c == Fill ? 1 : 0;
                if (c == Fill) {
                    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                        const int32_t nx = x + dx, ny = y + dy;
                        // Outside the picture counts as empty, and the range tests come first so
                        // that At is not called with such a position.
                        const bool out = nx < 0 || ny < 0 || nx >= Picture::Width ||
                                         ny >= Picture::Height || pic.At(nx, ny) == Empty;
                        EXPECT_FALSE(out) << "fill next to the outside at " << x << "," << y;
                    }
                }
                // Picks one starting pixel. The stack is not emptied until the scan is over, so no
                // second start is added for a ring that is in pieces.
                if (c == Ink && stack.empty() && !seen[y * Picture::Width + x]) {
                    stack.push_back({x, y});
                    seen[y * Picture::Width + x] = true;
                }
            }
        // Every outline pixel reached from the first one, corner to corner.
        int reached = 0;
        while (!stack.empty()) {
            const auto [x, y] = stack.back();
            stack.pop_back();
            ++reached;
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= Picture::Width || ny >= Picture::Height)
                        continue;
                    if (pic.At(nx, ny) == Ink && !seen[ny * Picture::Width + nx]) {
                        // Marked when pushed, not when popped, so a pixel with several neighbours
                        // is counted once.
                        seen[ny * Picture::Width + nx] = true;
                        stack.push_back({nx, ny});
                    }
                }
        }
        // Equal counts mean that the outline is a single connected piece; a break into two parts
        // would leave some of it unreached.
        EXPECT_EQ(reached, ring) << box.l << "," << box.t;
        EXPECT_GT(ring, 0);
        // In a smaller box the outline may leave no room for fill, so none is demanded there.
        if (box.r - box.l >= 8 && box.b - box.t >= 6) {
            EXPECT_GT(fill, 0) << box.l << "," << box.t;
        }
    }
}

TEST(PixelRaster, AWidePenOnAnEllipseIsThatManyPixelsDeep) {
    for (uint8_t width = 1; width <= 4; ++width) {
        Picture pic;
        pic.raster.Ellipse(4, 4, 60, 44, Ink, width, true, Fill);
        // Walks in from the picture's edge, skips empty pixels, counts outline pixels and expects
        // fill right behind them. It has no range check, so the path has to meet the ellipse; the
        // four calls run along its middle row and column, 24 and 32.
        auto depth = [&](int32_t x0, int32_t y0, int32_t dx, int32_t dy) {
            int32_t x = x0, y = y0, n = 0;
            while (pic.At(x, y) == Empty) {
                x += dx;
                y += dy;
            }
            while (pic.At(x, y) == Ink) {
                ++n;
                x += dx;
                y += dy;
            }
            EXPECT_EQ(pic.At(x, y), Fill);
            return n;
        };
        EXPECT_EQ(depth(0, 24, 1, 0), width);  // from the left
        EXPECT_EQ(depth(63, 24, -1, 0), width);
        EXPECT_EQ(depth(32, 0, 0, 1), width);  // from the top
        EXPECT_EQ(depth(32, 47, 0, -1), width);
    }
}

TEST(PixelRaster, ShapesFarOutsideTouchOnlyThePicture) {
    Picture pic;
    // The distance between the first two corners is 4000000000, more than 32 bits can hold with a
    // sign, so slopes and steps need wider arithmetic.
    const CanvasPoint huge[] = {{-2000000000, -5}, {2000000000, 20}, {30, 2000000000}};
    pic.raster.Polygon(huge, 3, Ink, 3, true, Fill);
    pic.raster.Line(-2000000000, 10, 2000000000, 12, Ink, 4);
    pic.raster.Line(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, Ink, 7);
    pic.raster.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000, Ink, 200, true, Fill);
    // The pen is wider than the ellipse's radius of 100, so the inner edge of the ring would have
    // a negative size.
    pic.raster.Ellipse(-100, -100, 100, 100, Ink, 255, false, Fill);
    // Covers what was drawn before, so the two colour checks speak for this box alone, while the
    // guard check speaks for the earlier shapes too.
    pic.raster.FillBox(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, Fill);
    EXPECT_TRUE(pic.GuardIntact());
    EXPECT_EQ(pic.At(0, 0), Fill);
    EXPECT_EQ(pic.At(Picture::Width - 1, Picture::Height - 1), Fill);
}

}  // namespace
