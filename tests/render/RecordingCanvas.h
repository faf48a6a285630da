// A canvas that records every drawing call so tests can assert coordinates and colours exactly.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "seam/Canvas.h"

// The order matters: operator<< uses the value as an index into its table of names, so a new kind
// needs its name at the same place there.
enum class CallKind : uint8_t { Pixel, Line, Polygon, Ellipse, Text, FillBox, FrameBox };

// One flat record serves all kinds. Fields a kind has no use for keep their defaults, so a Pixel
// has x2 and y2 at 0 and a Polygon has all four coordinates at 0.
struct CanvasCall {
    CallKind Kind = CallKind::Pixel;
    // Pixel: (x1, y1). Line: (x1, y1)-(x2, y2). Ellipse, FillBox, FrameBox: the box
    // (x1, y1)-(x2, y2). Text: its reference point (x1, y1).
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::vector<CanvasPoint> Points;  // Polygon corners
    uint32_t Colour = 0;              // pen, pixel, box or text colour
    uint8_t Width = 0;
    bool Filled = false;
    uint32_t Fill = 0;
    std::string Text;
    TextStyle Style;
};

// GoogleTest picks this operator up to print a call when an assertion on it fails, instead of
// dumping raw bytes.
inline std::ostream& operator<<(std::ostream& os, const CanvasCall& c) {
    static const char* const names[] = {"Pixel", "Line",    "Polygon", "Ellipse",
                                        "Text",  "FillBox", "FrameBox"};
    // Only the colour is in hex. The stream is set back to decimal at once, or the corners below
    // and whatever the caller prints next would come out in hex.
    os << names[static_cast<int>(c.Kind)] << "(" << c.x1 << "," << c.y1 << " " << c.x2 << ","
       << c.y2 << " colour=0x" << std::hex << c.Colour << std::dec;
    for (const CanvasPoint& p : c.Points)
        os << " [" << p.x << "," << p.y << "]";
    // A Text call with an empty string prints no quotes, but its kind still shows in the name.
    if (!c.Text.empty())
        os << " \"" << c.Text << "\"";
    return os << ")";
}

// Draws nothing and appends one CanvasCall per drawing call, so the index in Calls is the drawing
// order: a later entry would be painted over an earlier one.
class RecordingCanvas final : public Canvas {
  public:
    // Grows until Clear. A reference to an element may dangle after another drawing call, because
    // push_back can move the whole vector.
    std::vector<CanvasCall> Calls;

    void Pixel(int32_t x, int32_t y, uint32_t colour) override {
        CanvasCall c;
        c.Kind = CallKind::Pixel;
        c.x1 = x;
        c.y1 = y;
        c.Colour = colour;
        Calls.push_back(c);
    }
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour,
              uint8_t width) override {
        CanvasCall c;
        c.Kind = CallKind::Line;
        c.x1 = x1;
        c.y1 = y1;
        c.x2 = x2;
        c.y2 = y2;
        c.Colour = colour;
        c.Width = width;
        Calls.push_back(c);
    }
    void Polygon(const CanvasPoint* points, int32_t count, uint32_t outline, uint8_t width,
                 bool filled, uint32_t fill) override {
        CanvasCall c;
        c.Kind = CallKind::Polygon;
        // Copies the corners, so the caller may reuse or free its array after the call. The array
        // must hold at least count points, and count must not be negative.
        c.Points.assign(points, points + count);
        c.Colour = outline;
        c.Width = width;
        c.Filled = filled;
        c.Fill = fill;
        Calls.push_back(c);
    }
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t outline,
                 uint8_t width, bool filled, uint32_t fill) override {
        CanvasCall c;
        c.Kind = CallKind::Ellipse;
        c.x1 = left;
        c.y1 = top;
        c.x2 = right;
        c.y2 = bottom;
        c.Colour = outline;
        c.Width = width;
        c.Filled = filled;
        c.Fill = fill;
        Calls.push_back(c);
    }
    void Text(int32_t x, int32_t y, std::string_view text, const TextStyle& style) override {
        CanvasCall c;
        c.Kind = CallKind::Text;
        c.x1 = x;
        c.y1 = y;
        // A string_view doesn't own its characters; the copy keeps the text readable after the
        // caller's buffer is gone.
        c.Text = std::string(text);
        // The colour is kept both here and in Style, so a test can check Colour without regard to
        // the kind of call.
        c.Colour = style.Colour;
        c.Style = style;
        Calls.push_back(c);
    }
    void FillBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                 uint32_t colour) override {
        CanvasCall c;
        c.Kind = CallKind::FillBox;
        c.x1 = left;
        c.y1 = top;
        c.x2 = right;
        c.y2 = bottom;
        c.Colour = colour;
        // A box has a single colour, stored as both Colour and Fill. FrameBox leaves Filled false,
        // so the two boxes differ in more than their kind.
        c.Filled = true;
        c.Fill = colour;
        Calls.push_back(c);
    }
    void FrameBox(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour,
                  uint8_t width) override {
        CanvasCall c;
        c.Kind = CallKind::FrameBox;
        c.x1 = left;
        c.y1 = top;
        c.x2 = right;
        c.y2 = bottom;
        c.Colour = colour;
        c.Width = width;
        Calls.push_back(c);
    }

    // The recorded calls of one kind, in drawing order.
    std::vector<CanvasCall> OfKind(CallKind kind) const {
        // The result holds copies, so it stays valid after Clear or further drawing, but its
        // indices are not those of Calls.
        std::vector<CanvasCall> out;
        for (const CanvasCall& c : Calls)
            if (c.Kind == kind)
                out.push_back(c);
        return out;
    }
    // Index of the first call with this text, or -1.
    int32_t IndexOfText(std::string_view text) const {
        // The whole text must match, not a part of it. Comparing two returned indices tells which
        // text was drawn first.
        for (size_t i = 0; i < Calls.size(); ++i)
            if (Calls[i].Kind == CallKind::Text && Calls[i].Text == text)
                return static_cast<int32_t>(i);
        return -1;
    }
    void Clear() { Calls.clear(); }
};
