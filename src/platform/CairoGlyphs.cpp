/*
 * Turns code-page text into positioned glyphs for Cairo, asking the font about each byte value
 * once. Use finds or makes the entry for a face and size and makes it current in the context;
 * Layout then fills the one shared glyph array, and Show draws from it. Show must therefore follow
 * the Layout it belongs to, with that font still current. Entries are kept until the cache is
 * destroyed, so a returned Font pointer stays good that long.
 */
#include "platform/CairoGlyphs.h"

namespace {

// The code page's characters 0x80..0x9F (0 where it has none).
constexpr std::array<uint16_t, 32> AnsiHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

uint32_t AnsiCharacter(unsigned char c) {
    // Outside 0x80..0x9F a byte is its own Unicode number: 0xE9 stays 0xE9, while 0x80 becomes
    // 0x20AC.
    return c >= 0x80 && c <= 0x9F ? AnsiHigh[c - 0x80] : c;
}

size_t EncodeUtf8(uint32_t code, char* out) {
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    // Three bytes are the longest form here, enough for codes up to 0xFFFF: 0x20AC becomes E2 82
    // AC.
    out[0] = static_cast<char>(0xE0 | (code >> 12));
    out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code & 0x3F));
    return 3;
}

// Gives back the reference that Use took for each entry.
GlyphCache::~GlyphCache() {
    for (size_t i = 0; i < count_; ++i)
        cairo_scaled_font_destroy(fonts_[i].Scaled);
}

GlyphCache::Font* GlyphCache::Use(cairo_t* cr, cairo_font_face_t* face, uint8_t faceKey,
                                  uint8_t pointSize, double pixelSize) {
    for (size_t i = 0; i < count_; ++i) {
        Font& f = fonts_[i];
        if (f.FaceKey == faceKey && f.PointSize == pointSize) {
            // Another text may have made a different font current since, so this is needed on a
            // hit too.
            cairo_set_scaled_font(cr, f.Scaled);
            return &f;
        }
    }
    if (count_ == fonts_.size())
        return nullptr;
    // The very font Cairo makes for the face at that size on this surface, so the glyphs and
    // advances are the ones its own text drawing uses.
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, pixelSize);
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
    if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // The entry is claimed only after the font proved usable, so a failure takes up no room.
    Font& font = fonts_[count_++];
    font.FaceKey = faceKey;
    font.PointSize = pointSize;
    // cairo_get_scaled_font lends the context's own font, which goes away when another is set
    // unless a reference is held.
    font.Scaled = cairo_scaled_font_reference(scaled);
    cairo_scaled_font_extents(scaled, &font.Extents);
    return &font;
}

size_t GlyphCache::Layout(Font& font, std::string_view text, double x, double y,
                          size_t utf8Capacity, double& end) {
    size_t n = 0;
    size_t utf8 = 0;
    for (unsigned char c : text) {
        const uint32_t code = AnsiCharacter(c);
        if (code == 0)
            continue;
        const size_t need = code < 0x80 ? 1 : (code < 0x800 ? 2 : 3);
        // No UTF-8 is written here; its length is only counted, to cut the text where the
        // converted string would be cut.
        if (utf8 + need + 1 > utf8Capacity || n == MaxGlyphs)
            break;
        utf8 += need;
        if (!font.Known[c]) {
            // Three bytes at most plus a NUL, which the length of -1 below relies on.
            char one[4] = {};
            EncodeUtf8(code, one);
            cairo_glyph_t glyph{};
            cairo_glyph_t* glyphs = &glyph;
            int count = 1;
            if (cairo_scaled_font_text_to_glyphs(font.Scaled, 0, 0, one, -1, &glyphs, &count,
                                                 nullptr, nullptr,
                                                 nullptr) != CAIRO_STATUS_SUCCESS ||
                count != 1 || glyphs != &glyph) {
                // Cairo allocates its own array when the one glyph offered is too few; that array
                // has to be freed here.
                if (glyphs != &glyph)
                    cairo_glyph_free(glyphs);
                glyph = cairo_glyph_t{};  // nothing to show: the missing glyph
            }
            cairo_text_extents_t extents;
            cairo_scaled_font_glyph_extents(font.Scaled, &glyph, 1, &extents);
            font.Index[c] = glyph.index;
            font.AdvanceX[c] = extents.x_advance;
            font.AdvanceY[c] = extents.y_advance;
            // Set after a failed lookup as well, so the missing glyph is remembered and not looked
            // up again.
            font.Known[c] = true;
        }
        // Cairo places each glyph where the one before ended, adding up the advances.
        glyphs_[n] = cairo_glyph_t{font.Index[c], x, y};
        ++n;
        x += font.AdvanceX[c];
        y += font.AdvanceY[c];
    }
    end = x;
    return n;
}

void GlyphCache::Show(cairo_t* cr, size_t count) {
    if (count > 0)
        cairo_show_glyphs(cr, glyphs_.data(), static_cast<int>(count));
}
