// The glyphs of the view's fonts, looked up once: a text is laid out from the glyph numbers and
// advances kept here and handed to Cairo as glyphs, which draws just what it draws for the text
// itself, without turning every character into a glyph again on every frame.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string_view>

class GlyphCache {
  public:
    static constexpr size_t MaxGlyphs = 1024;
    static constexpr size_t MaxFonts = 16;  // the game uses a handful of faces and sizes

    // One face at one size.
    struct Font {
        uint8_t FaceKey = 0;
        uint8_t PointSize = 0;
        cairo_scaled_font_t* Scaled = nullptr;
        cairo_font_extents_t Extents{};
        std::array<bool, 256> Known{};  // byte looked up yet
        std::array<unsigned long, 256> Index{};
        std::array<double, 256> AdvanceX{};
        std::array<double, 256> AdvanceY{};
    };

    GlyphCache() = default;
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // Makes the face at the size (in pixels) the current font of cr and returns its entry; nullptr
    // when every entry is taken, and the caller draws through Cairo's own text then.
    Font* Use(cairo_t* cr, cairo_font_face_t* face, uint8_t faceKey, uint8_t pointSize,
              double pixelSize);
    // Lays the text out from (x, y), each code-page byte one character, the way Cairo lays out
    // text: characters the code page lacks are left out, and the text is cut where its UTF-8
    // form with the closing NUL would pass `utf8Capacity` bytes. Returns the number of glyphs;
    // `end` is where the next text would start.
    size_t Layout(Font& font, std::string_view text, double x, double y, size_t utf8Capacity,
                  double& end);
    // Draws the glyphs of the last layout with cr's source.
    void Show(cairo_t* cr, size_t count);

  private:
    std::array<Font, MaxFonts> fonts_{};
    size_t count_ = 0;
    std::array<cairo_glyph_t, MaxGlyphs> glyphs_{};
};

// The Unicode character of a byte of the Windows ANSI code page; 0 where it has none.
uint32_t AnsiCharacter(unsigned char c);
// Writes the character's UTF-8 form to out (room for 3) and returns its length.
size_t EncodeUtf8(uint32_t code, char* out);
