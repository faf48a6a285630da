// Shapes drawn straight into a 32-bit image in whole pixels, without antialiasing, the way the
// game's own window system draws them: thin lines leave out their end pixel, wide pens are
// round, outlines lie over fills, and everything is clipped to the picture. Glyphs are one-bit
// bitmaps set into it.
//
// A pixel is covered by a shape when its centre is. Corners and end points given in whole
// pixels stand for those pixels' centres, so all the geometry below works on whole numbers and
// decides every pixel exactly.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "seam/Canvas.h"

class PixelRaster {
  public:
    static constexpr int32_t MaxHeight = 2048;

    // `pixels` holds `height` rows of `width` pixels, `stride` pixels apart; not owned.
    PixelRaster(uint32_t* pixels, int32_t width, int32_t height, int32_t stride);

    void Pixel(int64_t x, int64_t y, uint32_t pixel) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            pixels_[y * stride_ + x] = pixel;
    }
    // A pen of one pixel leaves out the end pixel; a wider pen is round and covers both ends.
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel, uint8_t width);
    // A closed polygon: the inside (even-odd) filled when asked, then the outline over it.
    void Polygon(const CanvasPoint* points, int32_t count, uint32_t outline, uint8_t width,
                 bool filled, uint32_t fill);
    // The ellipse inscribed in the box left..right-1, top..bottom-1: its outline is the band of
    // pixels within the pen width of its edge, the fill everything inside that.
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t outline,
                 uint8_t width, bool filled, uint32_t fill);
    // Covers left..right-1 and top..bottom-1.
    void FillBox(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t pixel);
    // A one-bit bitmap of `height` rows from (left, top) down, at most 32 pixels wide: each row
    // a word whose bit 0 is its pixel at `left`, the pixels whose bits are set drawn.
    void Bitmap(int64_t left, int64_t top, int32_t width, int32_t height, const uint32_t* rows,
                uint32_t pixel) {
        // Text is most of what is drawn this way, glyph by glyph, nearly all of them well inside:
        // those need no cutting.
        if (width > 0 && left >= 0 && top >= 0 && left + 32 <= width_ && top + height <= height_) {
            const int64_t stride = stride_;  // a pixel written could be any int32_t
            uint32_t* out = pixels_ + top * stride + left;
            for (int32_t r = 0; r < height; ++r, out += stride)
                for (uint32_t bits = rows[r]; bits != 0; bits &= bits - 1)
                    out[__builtin_ctz(bits)] = pixel;
            return;
        }
        CutBitmap(left, top, width, height, rows, pixel);
    }

  private:
    struct Span {
        int64_t Left = 0;  // covered pixels Left..Right; empty when Left > Right
        int64_t Right = -1;
    };

    // An edge of the polygon being filled, crossing the rows First..End-1; its crossing with the
    // row being filled lies at Whole + Rest / Den.
    struct Edge {
        int64_t First = 0;
        int64_t End = 0;
        int64_t Whole = 0;
        int64_t Rest = 0;  // 0 <= Rest < Den
        int64_t Den = 1;
        int64_t StepWhole = 0;  // the crossing moves by StepWhole + StepRest / Den per row
        int64_t StepRest = 0;
    };
    static constexpr int32_t MaxCorners = 256;

    bool Inside(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    void Row(int64_t y, int64_t left, int64_t right, uint32_t pixel) {
        if (y < 0 || y >= height_)
            return;
        Run(pixels_ + y * stride_, left < 0 ? 0 : left, right < width_ ? right : width_ - 1, pixel);
    }
    // Pixels left..right of a row, none when right < left.
    static void Run(uint32_t* row, int64_t left, int64_t right, uint32_t pixel) {
        const int64_t n = right - left + 1;
        uint32_t* const at = row + left;
        if (n <= 0)
            return;
        if (n < 4) {
            // One, two or three pixels: the first, the middle and the last cover them.
            at[0] = pixel;
            at[n / 2] = pixel;
            at[n - 1] = pixel;
            return;
        }
        // Four at a time, the last four overlapping those before when n is no multiple of four.
        const uint32_t four[4] = {pixel, pixel, pixel, pixel};
        for (int64_t x = 0; x < n - 4; x += 4)
            std::memcpy(at + x, four, sizeof(four));
        std::memcpy(at + n - 4, four, sizeof(four));
    }
    void FillPolygon(const CanvasPoint* points, int32_t count, uint32_t pixel);
    bool FillMonotonePolygon(const CanvasPoint* points, int32_t count, uint32_t pixel);
    static void Start(Edge& e, const CanvasPoint& upper, const CanvasPoint& lower, int64_t y);
    static void StartSteep(Edge& e, int64_t dx);
    static void StartBelow(Edge& e, const CanvasPoint& upper, int64_t dx, int64_t y);
    static bool Before(const Edge& a, const Edge& b);
    static void Step(Edge& e) {
        // Without a branch: whether the remainder carries is as good as random.
        e.Rest += e.StepRest;
        const int64_t carry = e.Rest >= e.Den ? 1 : 0;
        e.Rest -= e.Den & -carry;
        e.Whole += e.StepWhole + carry;
    }
    void CutBitmap(int64_t left, int64_t top, int32_t width, int32_t height, const uint32_t* rows,
                   uint32_t pixel);
    void ThinLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel);
    void ThinLineInside(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel);
    void WideLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t pixel, uint8_t width);

    uint32_t* pixels_;
    int32_t width_;
    int32_t height_;
    int32_t stride_;
    std::array<Edge, MaxCorners> edges_{};
    std::array<Edge*, MaxCorners> waiting_{};    // the edges by their first row
    std::array<Edge*, MaxCorners> crossings_{};  // the active edges, left to right
    // Row spans of the ellipse being drawn, for the rows in view and a pen width around them.
    std::array<Span, MaxHeight + 2 * 256> spans_{};
    std::array<int64_t, 256> reach_{};  // of the ellipse's pen, by rows from its centre
};
