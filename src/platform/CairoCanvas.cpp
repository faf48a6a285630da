// The Cairo drawing surface. Pixels, lines, polygons, ellipses and boxes are written directly
// into the image, so that they land on exactly the pixels the game expects and cost little;
// text goes through Cairo with antialiasing off.
#include "platform/CairoCanvas.h"

#include "platform/CairoGlyphs.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Keeps coordinates inside Cairo's fixed-point range; the game's own stay far within it.
constexpr double CoordinateLimit = 1 << 20;

// Applied to text positions once they are rounded. The limit of 1048576 fits Cairo's fixed point,
// which has 24 bits for the whole part and 8 for the fraction.
double Clamp(double v) {
    return std::min(std::max(v, -CoordinateLimit), CoordinateLimit);
}

// 0x00BBGGRR to the surface's 0x00RRGGBB.
uint32_t ToPixel(uint32_t colour) {
    // Swaps the outer two bytes, keeps the middle one and drops the top one: 0x00112233 becomes
    // 0x00332211.
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

// The swap undoes itself, so the same function serves both ways.
uint32_t FromPixel(uint32_t pixel) {
    return ToPixel(pixel & 0xFFFFFFu);
}

// The game's texts are in the Windows ANSI code page. Writes `text` as NUL-terminated UTF-8
// into `out`, cutting it where the buffer ends.
void AnsiToUtf8(std::string_view text, char* out, size_t capacity) {
    size_t n = 0;
    for (unsigned char c : text) {
        const uint32_t code = AnsiCharacter(c);
        // A NUL byte in the text also gives 0 and is skipped, so it cannot end the string early.
        if (code == 0)
            continue;
        const size_t need = code < 0x80 ? 1 : (code < 0x800 ? 2 : 3);
        // The extra 1 keeps room for the closing NUL, and a character goes in whole or not at all.
        // With 1024 bytes and n at 1021, a two-byte character still fits and a three-byte one ends
        // the text.
        if (n + need + 1 > capacity)
            break;
        n += EncodeUtf8(code, out + n);
    }
    out[n] = '\0';
}

// The game asks for "verdana"; fontconfig gives the closest face installed.
cairo_font_face_t* LoadFace(bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("verdana"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_ANTIALIAS, FcFalse);
    FcPatternAddBool(pattern, FC_HINTING, FcTrue);
    // Both substitutions have to run before FcFontMatch: first the configured rules, then defaults
    // for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return nullptr;
    // The match may carry the desktop's antialiasing wish; the game draws without.
    FcPatternDel(match, FC_ANTIALIAS);
    // Adding appends to a property's values and the first one counts, so the old value had to be
    // deleted before this.
    FcPatternAddBool(match, FC_ANTIALIAS, FcFalse);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    // Cairo reports failure through the status of the object it returns, not through a null
    // pointer, and that object still has to be destroyed.
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        return nullptr;
    }
    return face;
}

}  // namespace

// Any step that fails returns with ok_ still false, which turns the drawing methods into no-ops.
// What was made up to then stays in the members for the destructor to free.
CairoCanvas::CairoCanvas() {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        return;
    cr_ = cairo_create(surface_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        return;
    data_ = cairo_image_surface_get_data(surface_);
    stride_ = cairo_image_surface_get_stride(surface_);
    // Cairo gives the stride in bytes and the raster takes it in pixels: 3200 bytes a row are 800.
    raster_ = PixelRaster(reinterpret_cast<uint32_t*>(data_), Width, Height,
                          stride_ / static_cast<int32_t>(sizeof(uint32_t)));
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);

    // cairo_set_antialias governs shapes only; text follows the font options. They must be in the
    // context before the first text, because the glyph cache keeps the scaled fonts it gets from
    // this context.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);

    glyphs_ = std::make_unique<GlyphCache>();
    for (size_t i = 0; i < faces_.size(); ++i) {
        // The index doubles as the face key that Text builds: bit 0 is bold and bit 1 italic, so 3
        // is bold italic.
        faces_[i] = LoadFace((i & 1) != 0, (i & 2) != 0);
        if (faces_[i] == nullptr)
            return;
    }
    // Starts the picture black. FillBox tests cr_ and data_ instead of ok_, which is still false
    // at this point.
    FillBox(0, 0, Width, Height, 0);
    ok_ = data_ != nullptr;
}

CairoCanvas::~CairoCanvas() {
    glyphs_.reset();  // its fonts before the faces and the context they came from
    // The constructor may have stopped partway, so each of these can be missing.
    for (cairo_font_face_t* face : faces_)
        if (face != nullptr)
            cairo_font_face_destroy(face);
    if (cr_ != nullptr)
        cairo_destroy(cr_);
    if (surface_ != nullptr)
        cairo_surface_destroy(surface_);
}

// Takes the game's colour unswapped, with red in the low byte; only direct writes need ToPixel.
void CairoCanvas::SetSource(uint32_t colour) {
    cairo_set_source_rgb(cr_, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                         ((colour >> 16) & 0xFF) / 255.0);
}

// Flushing makes Cairo finish its pending drawing before the image is touched directly. It happens
// only on the change of side, so a run of shapes costs one flush.
void CairoCanvas::Direct() {
    if (!direct_)
        cairo_surface_flush(surface_);
    direct_ = true;
}

// Cairo may hold on to what it knows of the image, so it has to be told that the pixels changed
// behind its back before it draws or reads again.
void CairoCanvas::ViaCairo() {
    if (direct_)
        cairo_surface_mark_dirty(surface_);
    direct_ = false;
}

void CairoCanvas::Pixel(int32_t x, int32_t y, uint32_t colour) {
    if (!ok_)
        return;
    Direct();
    raster_.Pixel(x, y, ToPixel(colour));
}

void CairoCanvas::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour,
                       uint8_t width) {
    if (!ok_)
        return;
    Direct();
    raster_.Line(x1, y1, x2, y2, ToPixel(colour), width);
}

void CairoCanvas::Polygon(const CanvasPoint* points, int32_t count, uint32_t outline, uint8_t width,
                          bool filled, uint32_t fill) {
    if (!ok_)
        return;
    Direct();
    raster_.Polygon(points, count, ToPixel(outline), width, filled, ToPixel(fill));
}

void CairoCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom,
                          uint32_t outline, uint8_t width, bool filled, uint32_t fill) {
    if (!ok_)
        return;
    Direct();
    raster_.Ellipse(left, top, right, bottom, ToPixel(outline), width, filled, ToPixel(fill));
}

void CairoCanvas::Text(int32_t x, int32_t y, std::string_view text, const TextStyle& style) {
    if (!ok_ || text.empty() || style.PointSize == 0)
        return;
    ViaCairo();
    const uint8_t faceKey = (style.Bold ? 1 : 0) | (style.Italic ? 2 : 0);
    // Point sizes are at 96 dots per inch.
    const double pixels = style.PointSize * 96.0 / 72.0;
    // 9 points are 12 pixels. The entry is found by face key and point size, and Use also makes
    // its font current in cr_, which Show depends on.
    GlyphCache::Font* font = glyphs_->Use(cr_, faces_[faceKey], faceKey, style.PointSize, pixels);
    if (font == nullptr) {
        SlowText(x, y, text, style, faceKey, pixels);
        return;
    }
    double width = 0;
    // The first layout starts at 0, so its end is the text's width. No glyphs means that every
    // character was left out.
    if (glyphs_->Layout(*font, text, 0, 0, utf8_.size(), width) == 0)
        return;
    // Centred on x = 400, a text 61 wide starts at 369.5, which is rounded to 370 below.
    double left = x;
    if (style.AlignX != TextAlignX::Left)
        left -= style.AlignX == TextAlignX::Right ? width : width / 2;
    // The reference point is the top or the bottom of the character cell, not the baseline.
    const double baseline =
        style.AlignY == TextAlignY::Top ? y + font->Extents.ascent : y - font->Extents.descent;
    SetSource(style.Colour);
    double end = 0;
    // The second layout overwrites the glyphs of the first with their final positions. It gets the
    // same text and capacity, so it is cut at the same character and the measured width still
    // holds.
    const size_t count = glyphs_->Layout(*font, text, Clamp(std::round(left)),
                                         Clamp(std::round(baseline)), utf8_.size(), end);
    glyphs_->Show(cr_, count);
}

// Cairo's own text drawing, for a face and size beyond the glyph cache's room.
void CairoCanvas::SlowText(int32_t x, int32_t y, std::string_view text, const TextStyle& style,
                           uint8_t faceKey, double pixels) {
    // The buffer's size is also the capacity Text gives to Layout, so both ways cut a long text at
    // the same place.
    AnsiToUtf8(text, utf8_.data(), utf8_.size());
    if (utf8_[0] == '\0')
        return;
    cairo_set_font_face(cr_, faces_[faceKey]);
    cairo_set_font_size(cr_, pixels);
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    double left = x;
    if (style.AlignX != TextAlignX::Left) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, utf8_.data(), &extents);
        // The advance is used, not the inked width, so spaces at the ends count just as they do in
        // Layout.
        left -= style.AlignX == TextAlignX::Right ? extents.x_advance : extents.x_advance / 2;
    }
    // Cairo gives the descent as a positive distance below the baseline, so subtracting it puts
    // the bottom of the cell at y.
    const double baseline = style.AlignY == TextAlignY::Top ? y + font.ascent : y - font.descent;
    SetSource(style.Colour);
    cairo_move_to(cr_, Clamp(std::round(left)), Clamp(std::round(baseline)));
    cairo_show_text(cr_, utf8_.data());
    // cairo_show_text leaves a current point behind the text; this drops it, so that no later path
    // starts from there.
    cairo_new_path(cr_);
}

void CairoCanvas::FillBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                          uint32_t colour) {
    if (cr_ == nullptr || data_ == nullptr)
        return;
    Direct();
    raster_.FillBox(left, top, right, bottom, ToPixel(colour));
}

void CairoCanvas::FrameBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                           uint32_t colour, uint8_t width) {
    if (!ok_ || right <= left || bottom <= top)
        return;
    // A width of 0 still draws a frame one pixel thick.
    const int32_t w = std::max<int32_t>(width, 1);
    // The two bands would meet or overlap, leaving no inside: with w = 2, a box 4 wide is all
    // frame.
    if (right - left <= 2 * w || bottom - top <= 2 * w) {
        FillBox(left, top, right, bottom, colour);
        return;
    }
    // Top and bottom take the full width and the sides only the rows between, so no pixel is
    // written twice. For a box from 0 to 10 with w = 1, the sides run from 1 to 9.
    FillBox(left, top, right, top + w, colour);
    FillBox(left, bottom - w, right, bottom, colour);
    FillBox(left, top + w, left + w, bottom - w, colour);
    FillBox(right - w, top + w, right, bottom - w, colour);
}

uint32_t CairoCanvas::PixelAt(int32_t x, int32_t y) {
    if (data_ == nullptr || x < 0 || y < 0 || x >= Width || y >= Height)
        return 0;
    Direct();
    // The row offset is in bytes and x in pixels, so the cast has to come between the two.
    return FromPixel(reinterpret_cast<const uint32_t*>(data_ + y * stride_)[x]);
}

// Brings Cairo's latest text into the image before handing it out. The result is null when the
// surface could not be made.
const uint8_t* CairoCanvas::Pixels() {
    if (surface_ != nullptr)
        Direct();
    return data_;
}

int32_t CairoCanvas::Stride() const {
    return stride_;
}

bool CairoCanvas::WritePng(const std::string& path) {
    if (data_ == nullptr)
        return false;
    // Cairo reads the image here, so it must first learn of the direct writes.
    ViaCairo();
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
