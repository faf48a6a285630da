// The window's drawing surface: an 800 x 600 Cairo image drawn in whole pixels, without
// antialiasing, the way the game's own window system draws. Shapes are written straight into
// the image; Cairo draws the text.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/PixelRaster.h"
#include "render/Canvas.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;
class GlyphCache;

class CairoCanvas final : public Canvas {
  public:
    static constexpr int32_t Width = 800;
    static constexpr int32_t Height = 600;

    CairoCanvas();
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    // False when the surface or the font could not be set up; nothing is drawn then.
    bool Ok() const { return ok_; }

    void Pixel(int32_t x, int32_t y, uint32_t colour) override;
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour,
              uint8_t width) override;
    void Polygon(const CanvasPoint* points, int32_t count, uint32_t outline, uint8_t width,
                 bool filled, uint32_t fill) override;
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t outline,
                 uint8_t width, bool filled, uint32_t fill) override;
    void Text(int32_t x, int32_t y, std::string_view text, const TextStyle& style) override;
    void FillBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                 uint32_t colour) override;
    void FrameBox(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour,
                  uint8_t width) override;

    // The colour at a pixel, as the game's 0x00BBGGRR; 0 outside the picture.
    uint32_t PixelAt(int32_t x, int32_t y);
    // Rows of 32-bit pixels 0x00RRGGBB in native byte order, `Stride()` bytes apart.
    const uint8_t* Pixels();
    int32_t Stride() const;
    bool WritePng(const std::string& path);

  private:
    void SetSource(uint32_t colour);
    void SlowText(int32_t x, int32_t y, std::string_view text, const TextStyle& style,
                  uint8_t faceKey, double pixels);
    // The image is written by turns by Cairo (text) and directly (everything else); each side
    // must see the other's pixels.
    void Direct();
    void ViaCairo();

    bool ok_ = false;
    bool direct_ = false;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    uint8_t* data_ = nullptr;
    int32_t stride_ = 0;
    PixelRaster raster_{nullptr, 0, 0, 0};
    // Regular, bold, italic, bold italic: looked up once, not on every text.
    std::array<cairo_font_face_t*, 4> faces_{};
    std::unique_ptr<GlyphCache> glyphs_;
    // The text converted to UTF-8 for Cairo, kept here so that drawing text allocates nothing.
    std::array<char, 1024> utf8_{};
};
