// The picture every platform shows: 800 x 600 pixels drawn in whole pixels without antialiasing,
// the way the game's own window system draws. Shapes come from the scan-line rasterizer, text
// from the baked glyphs.
//
// The picture is `Width` x `Height` 32-bit pixels 0x00RRGGBB, row after row from the top, with
// no gap between rows: in memory (little-endian) the bytes blue, green, red, 0, the layout of
// SDL's XRGB8888 and of a 32-bit Windows DIB; a browser's RGBA wants red and blue swapped and
// the fourth byte set.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "raster/PixelRaster.h"
#include "seam/Canvas.h"

class PixelCanvas final : public Canvas {
  public:
    static constexpr int32_t Width = 800;
    static constexpr int32_t Height = 600;

    PixelCanvas();
    PixelCanvas(const PixelCanvas&) = delete;  // the rasterizer writes into this one's pixels
    PixelCanvas& operator=(const PixelCanvas&) = delete;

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
    uint32_t PixelAt(int32_t x, int32_t y) const;
    // The picture, laid out as above.
    const uint32_t* Pixels() const { return pixels_.data(); }
    // False when the file cannot be written.
    bool WritePng(const std::filesystem::path& path) const;

  private:
    std::vector<uint32_t> pixels_;
    PixelRaster raster_;
};
