/*
 * Chooses a baked font by style and size, and measures text by summing its glyphs' advances.
 */
#include "raster/Glyphs.h"

#include <cstddef>

const BakedFont& FontFor(uint8_t pointSize, bool bold, bool italic) {
    const BakedStyle& style = italic ? (bold ? DejaVuSansBoldOblique : DejaVuSansOblique)
                                     : (bold ? DejaVuSansBold : DejaVuSans);
    std::size_t i = 0;
    // Size 11 gets 10; size 5 stays at the first entry, 7.
    while (i + 1 < style.size() && style[i + 1].PointSize <= pointSize)
        ++i;
    return style[i];
}

int64_t TextWidth(const BakedFont& font, std::string_view text) {
    int64_t width = 0;
    // Unsigned, so bytes above 127 never index negatively.
    for (const unsigned char c : text)
        width += (*font.Glyphs)[c].Advance;
    return width;
}
