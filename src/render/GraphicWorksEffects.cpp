// Everything on the battlefield that is not a unit: projectiles, meteors, quark pieces, sparks,
// rings, beams, debris and map markers. Fading is a mix towards the ground colour.
#include <cmath>

#include "math/Numeric.h"
#include "render/CameraModule.h"
#include "render/GraphicWorks.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

namespace {

// Colours hold blue in the high byte and red in the low one, so this is an orange: red 255, green
// 160, blue 32.
constexpr int32_t MeteorColour = 0x20A0FF;
constexpr int32_t QuarkColour = 0xFFFFA0;
constexpr int32_t DebrisShadowColour = 0x303030;

// These three helpers read WorkPoint, so the caller must have projected the object into it just
// before drawing.
int16_t ViewX(const Game& g) {
    return RoundInteger(g.WorkPoint.x);
}
int16_t ViewY(const Game& g) {
    return RoundInteger(g.WorkPoint.y);
}
// The projected z serves as the view row of the ground beneath the object, where its shadow goes.
int16_t ShadowLine(const Game& g) {
    return RoundInteger(g.WorkPoint.z);
}

// Projects into the caller's vector, leaving WorkPoint and the start point it holds untouched.
bool ProjectRounded(const Game& g, const Vector3& p, Vector3& result) {
    return ProjectPoint(g, RoundLong(p.x), RoundLong(p.y), RoundLong(p.z), result);
}

}  // namespace

// The weapon type picks the form: a streak unless TracerLength is 1, else a block unless Thickness
// is 1, else a single pixel.
void DrawProjectile(Game& g, int16_t i) {
    const Projectile& p = g.Projectiles[i];
    const WeaponType& w = g.WeaponTypes[p.WeaponType];
    if (w.TracerLength != 1) {
        // A streak along the flight direction, foreshortened like the view; no shadow.
        const Vector3& v = p.Velocity;
        float s = static_cast<float>(std::sqrt(static_cast<double>(v.x) * v.x +
                                               static_cast<double>(v.y) * v.y +
                                               static_cast<double>(v.z) * v.z));
        // The floor keeps the divisions below defined; a projectile at rest gets a streak of no
        // length.
        if (s < 0.1f)
            s = 0.1f;
        const float length = static_cast<float>(w.TracerLength);
        // With velocity (3, 4, 0) and length 10, the speed is 5 and the end lies 6 to the right
        // and 8 * VerticalScale down. Height is subtracted unscaled because view rows grow
        // downwards.
        const int16_t ex = RoundInteger(length * v.x / s + g.WorkPoint.x);
        const int16_t ey =
            RoundInteger(length * v.y / s * g.VerticalScale + g.WorkPoint.y - length * v.z / s);
        DrawLine(g, ViewX(g), ex, ViewY(g), ey, w.Colour, w.Thickness);
    } else if (w.Thickness != 1) {
        // The shadow goes first so that the body covers it where they overlap.
        if (w.CastsShadow)
            DrawBlock(g, ViewX(g), ShadowLine(g), w.Thickness, g.ShadowColour);
        DrawBlock(g, ViewX(g), ViewY(g), w.Thickness, w.Colour);
    } else if (g.Surface) {
        if (w.CastsShadow)
            g.Surface->Pixel(ViewX(g), ShadowLine(g), static_cast<uint32_t>(g.ShadowColour));
        g.Surface->Pixel(ViewX(g), ViewY(g), static_cast<uint32_t>(w.Colour));
    }
}

// The index is unused: meteors look alike and their place comes from WorkPoint. The shadow is
// flattened to the ground plane, while the body stays round.
void DrawMeteor(Game& g, int16_t) {
    DrawEllipse(g, ViewX(g), ShadowLine(g), 10, 1, g.ShadowColour, g.VerticalScale, true,
                g.ShadowColour);
    DrawEllipse(g, ViewX(g), ViewY(g), 10, 1, MeteorColour, 1, true, MeteorColour);
}

// The amount sets the brightness, with the frame's Pulse as a floor. An amount of 300 gives 0.3 at
// rest, but rises to 0.967 at the peak of the pulse. DrawFrame must set Pulse before the pieces
// are drawn.
int32_t QuarkPieceColour(Game& g, int16_t i) {
    float a = static_cast<float>(g.QuarkPieces[i].Amount) / 1000.0f;
    if (a < g.Pulse)
        a = g.Pulse;
    return MixColour(QuarkColour, g.GroundColour, a);
}

void DrawQuarkPiece(Game& g, int16_t i) {
    if (g.Surface)
        g.Surface->Pixel(ViewX(g), ViewY(g), static_cast<uint32_t>(QuarkPieceColour(g, i)));
}

void DrawSpark(Game& g, int16_t i) {
    // Fading sparks borrow between channels; only the colour's 24 bits are shown.
    if (g.Surface)
        g.Surface->Pixel(ViewX(g), ViewY(g), static_cast<uint32_t>(g.Sparks[i].Colour) & 0xFFFFFFu);
}

void DrawRing(Game& g, int16_t i) {
    const Ring& r = g.Rings[i];
    // DrawEllipse takes a diameter, hence the doubled radius. Brightness 1 shows the ring's own
    // colour and 0 the ground colour.
    DrawEllipse(g, ViewX(g), ViewY(g), RoundInteger(2.0f * r.Radius), 1,
                MixColour(r.Colour, g.GroundColour, r.Brightness), g.VerticalScale, false, 0);
}

// WorkPoint already holds the projected From end, so just the To end is projected here.
void DrawBeam(Game& g, int16_t i) {
    const Beam& b = g.Beams[i];
    Vector3 end;
    if (!ProjectRounded(g, b.To, end))
        return;  // drawn only while both ends are in view
    DrawLine(g, ViewX(g), RoundInteger(end.x), ViewY(g), RoundInteger(end.y),
             MixColour(b.Colour, g.GroundColour, b.Brightness), 1);
}

// Draws from the corners stored in ScreenPoints, not from WorkPoint. The shadow is centred under
// the first corner, at its x and its ground row z.
void DrawDebris(Game& g, int16_t i) {
    const DebrisPiece& d = g.Debris[i];
    DrawEllipse(g, RoundInteger(d.ScreenPoints[0].x), RoundInteger(d.ScreenPoints[0].z), 5, 1,
                DebrisShadowColour, g.VerticalScale, true, DebrisShadowColour);
    const uint8_t count = d.PointCount < 4 ? d.PointCount : 4;
    DrawPolygon(g, count, d.ScreenPoints.data(), 1, d.Colour, false, 0);
}

void DrawMapMarker(Game& g, int16_t i) {
    const MapMarker& m = g.MapMarkers[i];
    const int32_t v = g.Pulsers[2].Value;
    const int32_t colour = (v << 16) | (v << 8);  // RGB(0, v, v)
    Vector3 at;
    // The point is read below even when this returns false, so the projection has to fill it for
    // places off the view too.
    if (ProjectRounded(g, m.Position, at)) {
        DrawEllipse(g, RoundInteger(at.x), RoundInteger(at.y), 20, 3, colour, g.VerticalScale,
                    false, 0);
        DrawText(g, m.Text, RoundInteger(at.x + 10.0f), RoundInteger(at.y - 4.0f), colour, 8, 0);
        return;
    }
    // Off the view: an arrow at the edge pointing out towards the marker, on the ellipse that
    // touches the four edges.
    int16_t h = HeadingOf(g, at.x - 400.0f, at.y - 300.0f);
    // The view's centre is (400, 300). Heading 0 gives (800, 300) on the right edge and heading 90
    // gives (400, 600) on the bottom one.
    const float ax = 400.0f * g.CosTable[h] + 400.0f;
    const float ay = 300.0f * g.SinTable[h] + 300.0f;
    DrawText(g, m.Text, RoundInteger(ax - 30.0f), RoundInteger(ay + 12.0f), colour, 8, 0);
    // DrawArrow's angle runs from the tip back along the shaft, so it is the opposite of the
    // heading. Heading 270 gives 450, which is folded to 90.
    int16_t back = static_cast<int16_t>(h + 180);
    NormaliseAngle(back);
    DrawArrow(g, RoundInteger(ax), RoundInteger(ay), back, 25, colour, 2, 60, 8, 0);
}
