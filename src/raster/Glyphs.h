// The view's text: glyph bitmaps baked from DejaVu Sans in the four styles and the sizes the game
// writes in, drawn in whole pixels without antialiasing, hinted as FreeType hints them for a
// one-bit picture. tools/glyphs/BakeGlyphs.cpp makes glyphs/*.cpp from the font files.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Point sizes at 96 dots per inch, smallest first. Text of any other size is written in the
// largest of these below it (the smallest when there is none).
constexpr std::array<uint8_t, 4> BakedPointSizes = {7, 8, 10, 12};

struct Glyph {
    int8_t Left = 0;        // from the pen to the bitmap's first column, pixels
    int8_t Top = 0;         // from the baseline up to the bitmap's first row
    uint8_t Width = 0;      // of the bitmap, at most 32; 0 draws nothing
    uint8_t Height = 0;     // rows of the bitmap
    uint8_t Advance = 0;    // from this glyph's pen to the next one's; 0 where the font has none
    uint16_t FirstRow = 0;  // of the bitmap in the font's rows
};

// One style at one size. Every byte of the Windows ANSI code page has its glyph, by its value;
// a byte the code page or the font has no character for has an empty one, which leaves it out.
struct BakedFont {
    uint8_t PointSize = 0;
    uint8_t Ascent = 0;   // from the top of the line down to the baseline, pixels
    uint8_t Descent = 0;  // from the baseline down to the bottom of the line
    const std::array<Glyph, 256>* Glyphs = nullptr;
    // One word for each row of a bitmap, top row first, its bit 0 the row's leftmost pixel.
    const uint32_t* Rows = nullptr;
};

using BakedStyle = std::array<BakedFont, BakedPointSizes.size()>;
extern const BakedStyle DejaVuSans;
extern const BakedStyle DejaVuSansBold;
extern const BakedStyle DejaVuSansOblique;
extern const BakedStyle DejaVuSansBoldOblique;

// The font text of this size and style is written in (see BakedPointSizes).
const BakedFont& FontFor(uint8_t pointSize, bool bold, bool italic);
// How far the pen moves writing `text`, in pixels.
int64_t TextWidth(const BakedFont& font, std::string_view text);
