// The drawing primitives: every one sets its own colours, widths and font on each call, so callers
// never manage drawing state, and nothing stays filled after a primitive returns.
#include "render/GraphicWorks.h"

#include <array>

#include "math/Numeric.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

namespace {

uint32_t CanvasColour(int32_t colour) {
    return static_cast<uint32_t>(colour) & 0xFFFFFFu;
}

// Angles that index the tables: whole degrees in 0..359 whatever comes in.
int16_t TableAngle(int32_t angle) {
    int32_t a = angle % 360;
    if (a < 0)
        a += 360;
    return static_cast<int16_t>(a);
}

// A closed polygon through the corners in whole view pixels, x with y (or with the shadow line
// z), in a buffer of N corners.
template <size_t N>
void PolygonThrough(Game& g, uint8_t count, const Vector3* points, bool shadowLine,
                    uint32_t outline, uint8_t width, bool filled, uint32_t fill) {
    std::array<CanvasPoint, N> c;
    for (int32_t k = 0; k < count; ++k) {
        c[k].x = RoundLong(points[k].x);
        c[k].y = RoundLong(shadowLine ? points[k].z : points[k].y);
    }
    g.Surface->Polygon(c.data(), count, outline, width, filled, fill);
}

// Models have at most four corners; a buffer that small is all most calls need to fill.
void Polygon(Game& g, uint8_t count, const Vector3* points, bool shadowLine, uint32_t outline,
             uint8_t width, bool filled, uint32_t fill) {
    if (count <= MaxPolygonPoints)
        PolygonThrough<MaxPolygonPoints>(g, count, points, shadowLine, outline, width, filled,
                                         fill);
    else
        PolygonThrough<256>(g, count, points, shadowLine, outline, width, filled, fill);
}

}  // namespace

void DrawBlock(Game& g, int16_t x, int16_t y, uint8_t size, int32_t colour) {
    if (!g.Surface)
        return;
    // One pixel at a time, from one past the corner: size 1 lands on (x + 1, y + 1).
    const int16_t x0 = ToInteger(x - size / 2);
    const int16_t y0 = ToInteger(y - size / 2);
    for (int32_t i = 1; i <= size; ++i)
        for (int32_t j = 1; j <= size; ++j)
            g.Surface->Pixel(x0 + i, y0 + j, CanvasColour(colour));
}

void DrawLine(Game& g, int16_t x1, int16_t x2, int16_t y1, int16_t y2, int32_t colour,
              uint8_t width) {
    if (!g.Surface)
        return;
    g.Surface->Line(x1, y1, x2, y2, CanvasColour(colour), width);
}

void DrawArrow(Game& g, int16_t x, int16_t y, int16_t angle, int16_t length, int32_t colour,
               uint8_t width, int16_t spread, uint8_t barb, int16_t gap) {
    if (!g.Surface)
        return;
    // Callers pass angles in 0..359; folding keeps a stray one inside the tables.
    const int16_t a0 = TableAngle(angle);
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float cos0 = g.CosTable[a0];
    const float sin0 = g.SinTable[a0];
    const int32_t tx = RoundLong(static_cast<float>(gap) * cos0 + fx);
    const int32_t ty = RoundLong(static_cast<float>(gap) * sin0 + fy);
    const int32_t ex = RoundLong(static_cast<float>(length) * cos0 + fx);
    const int32_t ey = RoundLong(static_cast<float>(length) * sin0 + fy);
    const uint32_t c = CanvasColour(colour);
    g.Surface->Line(tx, ty, ex, ey, c, width);
    const float ftx = static_cast<float>(tx);
    const float fty = static_cast<float>(ty);
    const float b = static_cast<float>(barb);
    for (const int32_t side : {angle + spread, angle - spread}) {
        const int16_t a = TableAngle(side);
        g.Surface->Line(tx, ty, RoundLong(b * g.CosTable[a] + ftx),
                        RoundLong(b * g.SinTable[a] + fty), c, width);
    }
}

void DrawEllipse(Game& g, int16_t x, int16_t y, int16_t diameter, uint8_t width, int32_t colour,
                 float aspect, bool filled, int32_t fillColour) {
    if (!g.Surface)
        return;
    const int32_t rx = FloorLong(diameter / 2.0);
    const float tall = static_cast<float>(diameter) * aspect;
    const int32_t ry = RoundLong(std::floor(tall) / 2.0);
    g.Surface->Ellipse(x - rx, y - ry, x + rx, y + ry, CanvasColour(colour), width, filled,
                       CanvasColour(fillColour));
}

void DrawQuad(Game& g, const Vector3* points, uint8_t width, int32_t colour, bool filled,
              int32_t fillColour) {
    DrawPolygon(g, 4, points, width, colour, filled, fillColour);
}

void DrawPolygon(Game& g, uint8_t count, const Vector3* points, uint8_t width, int32_t colour,
                 bool filled, int32_t fillColour) {
    if (!g.Surface)
        return;
    Polygon(g, count, points, false, CanvasColour(colour), width, filled, CanvasColour(fillColour));
}

void DrawShadowedPolygon(Game& g, uint8_t count, const Vector3* points, uint8_t width,
                         int32_t colour, bool filled, int32_t fillColour) {
    if (!g.Surface)
        return;
    const uint32_t shadow = CanvasColour(g.ShadowColour);
    Polygon(g, count, points, true, shadow, width, filled, shadow);
    Polygon(g, count, points, false, CanvasColour(colour), width, filled, CanvasColour(fillColour));
}

void DrawText(Game& g, std::string_view text, int16_t x, int16_t y, int32_t colour, uint8_t size,
              uint8_t flags) {
    if (!g.Surface)
        return;
    TextStyle style;
    style.Colour = CanvasColour(colour);
    style.PointSize = size;
    style.Bold = (flags & TextBold) != 0;
    style.Italic = (flags & TextItalic) != 0;
    if (flags & TextCentred) {
        // Centred text always hangs from its top; the other alignment bits do not apply.
        style.AlignX = TextAlignX::Centre;
        style.AlignY = TextAlignY::Top;
    } else {
        style.AlignX = (flags & TextRight) ? TextAlignX::Right : TextAlignX::Left;
        style.AlignY = (flags & TextBottom) ? TextAlignY::Bottom : TextAlignY::Top;
    }
    g.Surface->Text(x, y, text, style);
}
