/*
 * Takes drawing calls with colours as 0x00BBGGRR, swaps red and blue, and passes the shapes to the
 * rasterizer, which writes straight into this object's pixel buffer. Text is laid out here glyph
 * by glyph, and a frame is built from filled boxes. Reading a pixel swaps the colour back, while
 * the PNG writer gets the buffer as stored.
 */
#include "raster/PixelCanvas.h"

#include <algorithm>

#include "raster/Glyphs.h"
#include "raster/PngWriter.h"

namespace {

// 0x00BBGGRR to the picture's 0x00RRGGBB, and back.
uint32_t ToPixel(uint32_t colour) {
    // Pure red 0x000000FF becomes 0x00FF0000; green stays put and the top byte is dropped.
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

// Swapping red and blue twice restores them, so the same swap serves both ways.
uint32_t FromPixel(uint32_t pixel) {
    return ToPixel(pixel & 0xFFFFFFu);
}

}  // namespace

// The buffer must be built before the rasterizer, which keeps its address, and must not be resized
// afterwards.
PixelCanvas::PixelCanvas()
    : pixels_(static_cast<size_t>(Width) * Height, 0),
      raster_(pixels_.data(), Width, Height, Width) {}

void PixelCanvas::Pixel(int32_t x, int32_t y, uint32_t colour) {
    raster_.Pixel(x, y, ToPixel(colour));
}

void PixelCanvas::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour,
                       uint8_t width) {
    raster_.Line(x1, y1, x2, y2, ToPixel(colour), width);
}

void PixelCanvas::Polygon(const CanvasPoint* points, int32_t count, uint32_t outline, uint8_t width,
                          bool filled, uint32_t fill) {
    raster_.Polygon(points, count, ToPixel(outline), width, filled, ToPixel(fill));
}

void PixelCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom,
                          uint32_t outline, uint8_t width, bool filled, uint32_t fill) {
    raster_.Ellipse(left, top, right, bottom, ToPixel(outline), width, filled, ToPixel(fill));
}

void PixelCanvas::Text(int32_t x, int32_t y, std::string_view text, const TextStyle& style) {
    if (text.empty() || style.PointSize == 0)
        return;
    const BakedFont& font = FontFor(style.PointSize, style.Bold, style.Italic);
    // In 64 bits, so positions near the int32_t limits cannot overflow as widths and advances are
    // added.
    int64_t pen = x;
    if (style.AlignX == TextAlignX::Right)
        pen -= TextWidth(font, text);
    else if (style.AlignX == TextAlignX::Centre)
        pen -= TextWidth(font, text) / 2;  // an odd pixel falls right of the centre
    // The reference point is the top or the bottom of the line, not the baseline.
    const int64_t baseline =
        style.AlignY == TextAlignY::Top ? int64_t{y} + font.Ascent : int64_t{y} - font.Descent;
    const uint32_t pixel = ToPixel(style.Colour);
    // Unsigned, so bytes from 128 up do not become negative indices.
    for (const unsigned char c : text) {
        const Glyph& glyph = (*font.Glyphs)[c];
        raster_.Bitmap(pen + glyph.Left, baseline - glyph.Top, glyph.Width, glyph.Height,
                       font.Rows + glyph.FirstRow, pixel);
        pen += glyph.Advance;
    }
}

void PixelCanvas::FillBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                          uint32_t colour) {
    raster_.FillBox(left, top, right, bottom, ToPixel(colour));
}

void PixelCanvas::FrameBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                           uint32_t colour, uint8_t width) {
    if (right <= left || bottom <= top)
        return;
    const int32_t w = std::max<int32_t>(width, 1);
    // With no room left inside, the strips would meet or overlap: a box 10 across with w = 5 is
    // filled whole.
    if (right - left <= 2 * w || bottom - top <= 2 * w) {
        FillBox(left, top, right, bottom, colour);
        return;
    }
    FillBox(left, top, right, top + w, colour);
    FillBox(left, bottom - w, right, bottom, colour);
    // The sides run only between the top and bottom strips, so no pixel is filled twice.
    FillBox(left, top + w, left + w, bottom - w, colour);
    FillBox(right - w, top + w, right, bottom - w, colour);
}

uint32_t PixelCanvas::PixelAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height)
        return 0;
    return FromPixel(pixels_[static_cast<size_t>(y) * Width + x]);
}

bool PixelCanvas::WritePng(const std::filesystem::path& path) const {
    // Without the leading :: the name would find this one-argument member instead of the free
    // function.
    return ::WritePng(path, pixels_.data(), Width, Height);
}
