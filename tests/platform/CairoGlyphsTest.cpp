// Text laid out from the kept glyphs must come out exactly as Cairo's own text drawing draws it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/CairoCanvas.h"
#include "platform/CairoGlyphs.h"

namespace {

// Every byte from the blank up, so characters the code page lacks are among them.
std::string AllCharacters() {
    std::string s;
    for (int b = 32; b < 256; ++b)
        s += static_cast<char>(b);
    return s;
}

void DrawTexts(CairoCanvas& canvas, uint8_t size) {
    const std::string all = AllCharacters();
    int32_t y = 2;
    for (int face = 0; face < 4; ++face)
        for (int align = 0; align < 5; ++align) {
            TextStyle style;
            style.Colour = 0x40C0FF;
            style.PointSize = size;
            style.Bold = (face & 1) != 0;
            style.Italic = (face & 2) != 0;
            style.AlignX = static_cast<TextAlignX>(align % 3);
            style.AlignY = align < 3 ? TextAlignY::Top : TextAlignY::Bottom;
            const int32_t x = align % 3 == 0 ? 3 : (align % 3 == 1 ? 797 : 400);
            canvas.Text(x, y, all.substr(static_cast<size_t>(align * 37 + face * 11) % 120, 100),
                        style);
            y += 7;
        }
}

TEST(CairoGlyphs, KeptGlyphsDrawWhatCairosOwnTextDraws) {
    auto kept = std::make_unique<CairoCanvas>();
    auto own = std::make_unique<CairoCanvas>();
    ASSERT_TRUE(kept->Ok());
    ASSERT_TRUE(own->Ok());
    // Other sizes first take all the room for kept glyphs on one canvas, so the sizes below go
    // through Cairo's own text there.
    TextStyle filler;
    for (size_t i = 0; i < GlyphCache::MaxFonts; ++i) {
        filler.PointSize = static_cast<uint8_t>(30 + i);
        own->Text(0, 0, "x", filler);
    }
    for (const uint8_t size : {7, 8, 10, 13}) {
        kept->FillBox(0, 0, 800, 600, 0x11402A);
        own->FillBox(0, 0, 800, 600, 0x11402A);
        DrawTexts(*kept, size);
        DrawTexts(*own, size);
        int inked = 0, differ = 0;
        for (int32_t y = 0; y < CairoCanvas::Height; ++y)
            for (int32_t x = 0; x < CairoCanvas::Width; ++x) {
                inked += kept->PixelAt(x, y) == 0x40C0FF ? 1 : 0;
                differ += kept->PixelAt(x, y) != own->PixelAt(x, y) ? 1 : 0;
            }
        EXPECT_GT(inked, 1000) << int(size);
        EXPECT_EQ(differ, 0) << int(size);
    }
}

}  // namespace
