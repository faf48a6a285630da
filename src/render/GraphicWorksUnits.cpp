// Units on the battlefield: discs, the rotor craft, the turret and polygon models, with their
// ground shadows, and the hit-point bar with the experience dots.
#include <algorithm>

#include "math/Numeric.h"
#include "render/GraphicWorks.h"
#include "shell/Game.h"

namespace {

// Brings an angle into 0..359 for the sine and cosine tables. The remainder keeps the sign in C++,
// so -30 stays -30 and needs the added 360 to become 330.
int16_t Folded(int32_t angle) {
    int32_t a = angle % 360;
    if (a < 0)
        a += 360;
    return static_cast<int16_t>(a);
}

// An index past the palette falls back to entry 0, so the palette must have at least one entry.
int32_t Shade(const Player& p, uint8_t index) {
    return p.Palette[index < p.Palette.size() ? index : 0];
}

// Three 24-unit rotor blades through the hub, 60 degrees apart, turning with SpinAngle12.
void DrawRotor(Game& g, float x, float y, int32_t colour) {
    int16_t r = g.SpinAngle12;
    for (int32_t blade = 0; blade < 3; ++blade) {
        // Folding at each step keeps the table index valid: a spin of 350 gives blades at 50, 110
        // and 170.
        r = Folded(r + 60);
        const float dx = 12.0f * g.CosTable[r];
        const float dy = 12.0f * g.SinTable[r] * g.VerticalScale;
        DrawLine(g, RoundInteger(x + dx), RoundInteger(x - dx), RoundInteger(y + dy),
                 RoundInteger(y - dy), colour, 1);
    }
}

}  // namespace

// Both colours are set before the early return, so units of other players keep their plain shades.
// The human player's units flash their outline on a 25-tick cycle: BlinkShade on beats 13 to 16,
// and shade 5 on beats 0 to 4 while selected. The two spans do not overlap.
void UnitColours(Game& g, const Unit& unit, int32_t& outline, int32_t& fill) {
    const UnitType& t = g.UnitTypes[unit.UnitType];
    const Player& p = g.Players[unit.Owner];
    outline = Shade(p, t.OutlineShade);
    fill = Shade(p, t.FillShade);
    if (unit.Owner != g.HumanPlayer)
        return;
    const int16_t beat = g.TickCount % 25;
    if (beat >= 13 && beat <= 16)
        outline = Shade(p, t.BlinkShade);
    if (unit.Selected && beat < 5)
        outline = Shade(p, 5);
}

// The tail runs 10 units opposite to the heading, so heading 0 puts its end at x - 10. The rotor
// is drawn last to lie over the body.
void DrawRotorCraft(Game& g, const Vector3& at, int16_t heading, uint8_t block, int32_t outline,
                    bool shadow) {
    const int16_t x = RoundInteger(at.x);
    const int16_t y = RoundInteger(at.y);
    const int16_t h = Folded(heading);
    DrawLine(g, x, RoundInteger(at.x - 10.0f * g.CosTable[h]), y,
             RoundInteger(at.y - 10.0f * g.SinTable[h] * g.VerticalScale), outline, 2);
    if (shadow)
        DrawBlock(g, x, RoundInteger(at.z), block, g.ShadowColour);
    DrawBlock(g, x, y, block, outline);
    DrawRotor(g, at.x, at.y, outline);
}

// The vertical part is scaled like the ground, so a barrel of size 20 at angle 90 reaches 20 *
// VerticalScale down the view.
void DrawTurretBarrel(Game& g, const Vector3& at, int16_t angle, uint8_t size, uint8_t thickness,
                      int32_t outline) {
    const int16_t a = Folded(angle);
    DrawLine(g, RoundInteger(at.x), RoundInteger(at.x + static_cast<float>(size) * g.CosTable[a]),
             RoundInteger(at.y),
             RoundInteger(at.y + static_cast<float>(size) * g.SinTable[a] * g.VerticalScale),
             outline, thickness);
}

// WorkPoint must hold this unit's projected position. The body and shadows flags act on the disc
// and the turret's ring; rotor craft and polygon models are drawn whole whatever they say.
void DrawUnit(Game& g, int16_t u, bool body, bool shadows) {
    const Unit& unit = g.Units[u];
    const UnitType& t = g.UnitTypes[unit.UnitType];
    int32_t outline = 0, fill = 0;
    UnitColours(g, unit, outline, fill);
    const Vector3 at = g.WorkPoint;
    const int16_t x = RoundInteger(at.x);
    const int16_t y = RoundInteger(at.y);
    switch (t.ModelKind) {
        case ModelDisc:
            if (shadows)
                DrawEllipse(g, x, RoundInteger(at.z), t.Size, t.Thickness, g.ShadowColour,
                            g.VerticalScale, true, g.ShadowColour);
            if (body)
                DrawEllipse(g, x, y, t.Size, t.Thickness, outline, 1, true, fill);
            break;
        case ModelRotorCraft:
            DrawRotorCraft(g, at, unit.Heading, t.Thickness, outline, true);
            break;
        // Size is the ring's diameter but the barrel's full length from the centre, so with size
        // 20 the barrel stands 10 beyond the rim.
        case ModelTurret:
            if (body)
                DrawEllipse(g, x, y, t.Size, t.Thickness, outline, 1, false, 0);
            // The barrel turns like the turret polygons of the models: heading plus aim.
            DrawTurretBarrel(g, at, ToInteger(unit.Heading + unit.AimError), t.Size, t.Thickness,
                             outline);
            break;
        case ModelPolygons:
            DrawModelPolygons(g, u, outline, fill);
            break;
        default:
            break;  // types without a model are never built
    }
}

// Projects the model's corners itself from the unit's position and the camera, without using
// WorkPoint.
void DrawModelPolygons(Game& g, int16_t u, int32_t outline, int32_t fill) {
    const Unit& unit = g.Units[u];
    const UnitType& t = g.UnitTypes[unit.UnitType];
    // Rotate turns the other way round from the heading, hence the minus sign. For heading 90 the
    // angle is -90, and the model point (1, 0, 0) lands on (0, 1, 0), the direction the tables
    // give for 90.
    Vector3 angles{0, 0, -static_cast<float>(unit.Heading)};
    // A bank of -1 to 1 is ignored; a bank of 3 rolls the model by -30 degrees.
    if (t.Locomotion == LocomotionAir && std::abs(unit.Bank) > 1)
        angles.x = static_cast<float>(unit.Bank * -10);  // banks into its turns
    if (unit.Falling) {
        // A crashing aircraft tumbles a full turn about its long axis every 20 ticks.
        angles.y = -20;
        // Replaces any bank angle set above. Tick 5 of the cycle gives 90 degrees and tick 19
        // gives 342.
        angles.x = static_cast<float>((g.TickCount % 20) * 18);
    }
    const float cameraX = static_cast<float>(g.CameraX);
    const float cameraY = static_cast<float>(g.CameraY);
    const int16_t polygons = std::clamp<int16_t>(t.ModelPolygonCount, 0, MaxModelPolygons);
    for (int16_t p = 0; p < polygons; ++p) {
        const ModelPolygon& poly = t.Model[p];
        // A fresh copy for each polygon keeps the turret's aim from carrying over to the hull
        // polygons after it.
        Vector3 a = angles;
        if (poly.Turret)
            a.z = a.z - static_cast<float>(unit.AimError);
        // The corner array below has room for MaxPolygonPoints, so a larger count is cut.
        const uint8_t count = std::min(poly.PointCount, MaxPolygonPoints);
        const Rotation turn = RotationOf(g, a);
        std::array<Vector3, MaxPolygonPoints> c{};
        for (uint8_t k = 0; k < count; ++k) {
            Vector3 r;
            Rotate(turn, poly.Points[k], r);
            c[k].x = r.x + unit.Position.x - cameraX;
            // The row of the corner's foot on the ground, without height. With a scale of 0.5, a y
            // offset of 100 and a total height of 30, the ground row is 50 and the corner's own
            // row is 20.
            const float ground = (r.y + unit.Position.y - cameraY) * g.VerticalScale;
            c[k].y = ground - (r.z + unit.Position.z);
            c[k].z = ground;
        }
        // Two corners make a plain line; fewer draw nothing.
        if (count == 2) {
            if (poly.CastsShadow)
                DrawLine(g, RoundInteger(c[0].x), RoundInteger(c[1].x), RoundInteger(c[0].z),
                         RoundInteger(c[1].z), g.ShadowColour, 1);
            DrawLine(g, RoundInteger(c[0].x), RoundInteger(c[1].x), RoundInteger(c[0].y),
                     RoundInteger(c[1].y), outline, 1);
        } else if (count >= 3) {
            if (poly.CastsShadow)
                DrawShadowedPolygon(g, count, c.data(), 1, outline, poly.Filled, fill);
            else
                DrawPolygon(g, count, c.data(), 1, outline, poly.Filled, fill);
        }
    }
}

// The bar grows in steps with the unit's maximum. The limits are exclusive: 250 gives 10 and 251
// gives 15. A maximum of 10 or less gives 0.
int16_t HealthBarLength(int16_t maxHitPoints) {
    if (maxHitPoints > 1000)
        return 20;
    if (maxHitPoints > 250)
        return 15;
    if (maxHitPoints > 120)
        return 10;
    if (maxHitPoints > 60)
        return 8;
    if (maxHitPoints > 10)
        return 4;
    return 0;
}

// Reads the unit's projected position from WorkPoint, so it must run before another object is
// projected.
void DrawHealthBar(Game& g, int16_t u) {
    const Unit& unit = g.Units[u];
    const int16_t m = g.UnitTypes[unit.UnitType].MaxHitPoints;
    const int16_t length = HealthBarLength(m);
    // Halved as a double so that a length of 15 is centred with 7.5 on either side.
    const double half = length / 2.0;
    const int16_t x0 = RoundInteger(g.WorkPoint.x - half);
    const int16_t y0 = RoundInteger(g.WorkPoint.y - 10.0);
    // A type with no hit points counts as empty instead of dividing by zero.
    float f = m > 0 ? static_cast<float>(unit.HitPoints) / static_cast<float>(m) : 0.0f;
    if (f < 0)
        f = 0;
    // Overhealed units get a longer bar, but the colour stays between red and green.
    const float mix = std::min(f, 1.0f);
    // The canvas line leaves out its end pixel, and the extra 1 keeps one pixel visible at zero
    // health. Length 20 at half health from x0 = 100 ends at 111.
    const float end = static_cast<float>(length) * f + static_cast<float>(x0) + 1.0f;
    // Green at full health, red at none; half health mixes to 0x206080.
    DrawLine(g, x0, RoundInteger(end), y0, y0, MixColour(0x40C040, 0x0000C0, mix), 1);

    const int32_t level = std::clamp<int32_t>(unit.Level, 0, 3);
    // Level 3 gives white, and level 1 a third of the way there, 0xFF8A8A.
    const int32_t dots = MixColour(0xFFFFFF, 0xFF5050, static_cast<float>(level / 3.0));
    const int16_t x1 = RoundInteger(g.WorkPoint.x - half);
    const int16_t y1 = RoundInteger(g.WorkPoint.y - 8.0);
    // One dot per level, 3 pixels apart from the bar's left end; level 0 draws none.
    for (int32_t n = 1; n <= level; ++n)
        DrawBlock(g, ToInteger(x1 + 3 * n - 3), y1, 2, dots);
}
