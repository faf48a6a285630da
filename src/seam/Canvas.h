// The drawing surface of the window: the few operations the game's own primitives are built on.
// Colours are the game's 0x00BBGGRR. Coordinates are view pixels of the 800 x 600 picture.
#pragma once

#include <cstdint>
#include <string_view>

struct CanvasPoint {
    int32_t x = 0;
    int32_t y = 0;
};

enum class TextAlignX : uint8_t { Left, Right, Centre };
enum class TextAlignY : uint8_t { Top, Bottom };

struct TextStyle {
    uint32_t Colour = 0;
    uint8_t PointSize = 10;  // points at 96 dpi
    bool Bold = false;
    bool Italic = false;
    TextAlignX AlignX = TextAlignX::Left;
    TextAlignY AlignY = TextAlignY::Top;
};

class Canvas {
  public:
    virtual ~Canvas() = default;

    // False for a surface that keeps nothing drawn on it: the frame then leaves out the work of
    // shaping what it would draw there. Nothing the game keeps comes from that work.
    bool Shows() const { return shows_; }

    virtual void Pixel(int32_t x, int32_t y, uint32_t colour) = 0;
    // A line that leaves out its end pixel, as the window system's line does.
    virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour,
                      uint8_t width) = 0;
    // A closed polygon: outline in the pen colour and width, interior filled when asked.
    virtual void Polygon(const CanvasPoint* points, int32_t count, uint32_t outline, uint8_t width,
                         bool filled, uint32_t fill) = 0;
    // An axis-aligned ellipse inscribed in the box (left, top)-(right, bottom).
    virtual void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t outline,
                         uint8_t width, bool filled, uint32_t fill) = 0;
    // Single-line text without background, placed by the style's alignment at (x, y).
    virtual void Text(int32_t x, int32_t y, std::string_view text, const TextStyle& style) = 0;
    // Boxes cover left..right-1 and top..bottom-1.
    virtual void FillBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                         uint32_t colour) = 0;
    virtual void FrameBox(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour,
                          uint8_t width) = 0;

  protected:
    Canvas() = default;
    explicit Canvas(bool shows) : shows_(shows) {}

  private:
    bool shows_ = true;
};

// Draws nothing: for headless runs that want no picture.
class NullCanvas final : public Canvas {
  public:
    NullCanvas() : Canvas(false) {}
    void Pixel(int32_t, int32_t, uint32_t) override {}
    void Line(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t) override {}
    void Polygon(const CanvasPoint*, int32_t, uint32_t, uint8_t, bool, uint32_t) override {}
    void Ellipse(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t, bool, uint32_t) override {}
    void Text(int32_t, int32_t, std::string_view, const TextStyle&) override {}
    void FillBox(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
    void FrameBox(int32_t, int32_t, int32_t, int32_t, uint32_t, uint8_t) override {}
};
