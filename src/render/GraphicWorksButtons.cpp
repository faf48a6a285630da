// Buttons as coloured squares with a small turning model, and the large model spinning in the
// upper left corner while a button is hovered.
#include <algorithm>

#include "math/Numeric.h"
#include "render/GraphicWorks.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

namespace {

// An index beyond the palette falls back to shade 0.
int32_t PaletteShade(const Player& p, uint8_t index) {
    return p.Palette[index < p.Palette.size() ? index : 0];
}

bool ValidType(const Game& g, int32_t t) {
    return t >= 0 && t < static_cast<int32_t>(g.UnitTypes.size());
}

}  // namespace

// The state picks the colour column for outline and fill; a disabled button stays idle even under
// the mouse. Drawing runs from back to front: square, model, badge.
void DrawButton(Game& g, uint8_t i) {
    const Button& b = g.Buttons[i];
    ButtonState s = ButtonIdle;
    if (b.Enabled) {
        s = ButtonEnabled;
        if (g.HoverButtonFlag && g.HoverButton == i) {
            s = ButtonHovered;
            if (g.MouseButtons[MouseLeft])
                s = ButtonHeld;
        }
    }
    const float x = b.X, y = b.Y, w = b.Width, h = b.Height;
    const Vector3 corners[4] = {{x, y, y}, {x + w, y, y}, {x + w, y + h, y + h}, {x, y + h, y + h}};
    DrawQuad(g, corners, 1, b.Colours[ButtonOutline][s], true, b.Colours[ButtonFill][s]);

    // A ModelType of 0 or less means a button without a model. The range check comes first because
    // DrawUnitPreview indexes the unit types unchecked.
    if (b.ModelType > 0 && ValidType(g, b.ModelType)) {
        Unit& preview = g.PreviewUnit;
        preview.Owner = g.HumanPlayer;
        preview.UnitType = static_cast<uint8_t>(b.ModelType);
        // In states 2 and up the model turns 9 degrees a tick, a full turn in 40 ticks: tick 47
        // gives 7 * 9 = 63. Otherwise it rests at 45.
        preview.Heading = s >= 2 ? static_cast<int16_t>((g.TickCount % 40) * 9) : 45;
        const float one = 1;
        DrawUnitPreview(g, Vector3{x + w / 2, y + h / 2, 0}, one);
        if (s >= 2) {
            // Owner and type carry over from the small model, so only the heading changes; this
            // one turns one degree a tick.
            preview.Heading = static_cast<int16_t>(g.TickCount % 360);
            const float two = 2;
            DrawUnitPreview(g, Vector3{30, 60, 0}, two);
        }
    }
    if (b.Kind == ButtonProduction || b.Kind == ButtonSquad)
        DrawText(g, b.Badge, RoundInteger(x + w), RoundInteger(y + h), 0xFFFFFF, 7,
                 TextRight | TextBottom);
}

// Takes what to draw from PreviewUnit, which the caller must fill before each call, and passes it
// to the routine for its kind of model.
void DrawUnitPreview(Game& g, const Vector3& position, const float& scale) {
    if (g.Surface == nullptr || !g.Surface->Shows())
        return;  // nothing to see, and the preview changes nothing else
    const Unit& preview = g.PreviewUnit;
    const UnitType& t = g.UnitTypes[preview.UnitType];
    const Player& pal = g.Players[preview.Owner];
    int32_t outline = PaletteShade(pal, t.OutlineShade);
    const int32_t fill = PaletteShade(pal, t.FillShade);
    // The human player's outline takes the blink shade for four ticks, 13 to 16, out of every 25.
    const int16_t beat = g.TickCount % 25;
    if (preview.Owner == g.HumanPlayer && beat >= 13 && beat <= 16)
        outline = PaletteShade(pal, t.BlinkShade);
    const int16_t x = RoundInteger(position.x);
    const int16_t y = RoundInteger(position.y);
    // Discs, rotor craft and turrets keep their size in the large preview; no shadows here.
    switch (t.ModelKind) {
        case ModelDisc:
            DrawEllipse(g, x, y, t.Size, t.Thickness, outline, 1, true, fill);
            break;
        case ModelRotorCraft:
            DrawRotorCraft(g, position, preview.Heading, t.Thickness, outline, false);
            break;
        case ModelTurret:
            // An unfilled ring, so the fill colour of 0 is not used; the barrel is drawn after it
            // and lies on top.
            DrawEllipse(g, x, y, t.Size, t.Thickness, outline, 1, false, 0);
            DrawTurretBarrel(g, position, preview.Heading, t.Size, t.Thickness, outline);
            break;
        case ModelPolygons:
            DrawPreviewPolygons(g, position, outline, fill, scale);
            break;
        default:
            break;
    }
}

// Turns each corner by the heading, projects it and moves it to position. The rotation is worked
// out once, since every corner shares the same angles.
void DrawPreviewPolygons(Game& g, const Vector3& position, int32_t outline, int32_t fill,
                         float scale) {
    const UnitType& t = g.UnitTypes[g.PreviewUnit.UnitType];
    const Vector3 angles{0, 0, -static_cast<float>(g.PreviewUnit.Heading)};
    const Rotation turn = RotationOf(g, angles);
    const int16_t polygons = std::min(t.ModelPolygonCount, MaxModelPolygons);
    for (int16_t p = 0; p < polygons; ++p) {
        // Scale a copy: the unit type's own model stays as it is.
        ModelPolygon copy = t.Model[p];
        if (scale != 1)
            ScalePolygon(copy, scale);
        // Keeps the corner loop within the fixed buffer below.
        const uint8_t count = std::min(copy.PointCount, MaxPolygonPoints);
        std::array<Vector3, MaxPolygonPoints> c{};
        for (uint8_t k = 0; k < count; ++k) {
            Vector3 r;
            Rotate(turn, copy.Points[k], r);
            c[k].x = r.x + position.x;
            // The same oblique projection as ProjectPoint, without the camera: with a vertical
            // scale of 0.6, a corner at y = 10, z = 4 lands at 6 - 4 = 2 below position.y.
            const float lift = static_cast<float>(static_cast<double>(r.y) * g.VerticalScale - r.z);
            c[k].y = lift + position.y;
            c[k].z = c[k].y;
        }
        // Two corners make a line, and fewer draw nothing. DrawLine takes both x values before
        // both y values.
        if (count == 2)
            DrawLine(g, RoundInteger(c[0].x), RoundInteger(c[1].x), RoundInteger(c[0].y),
                     RoundInteger(c[1].y), outline, 1);
        else if (count >= 3)
            DrawPolygon(g, count, c.data(), 1, outline, copy.Filled, fill);
    }
}
