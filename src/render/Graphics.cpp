// The frame: the whole view cleared and redrawn every tick in a fixed order of layers. Within a
// layer objects are drawn in index order; what comes later covers what came before.
#include "render/Graphics.h"

#include <algorithm>

#include "math/Numeric.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

namespace {

// Whether anything drawn is kept; the drawing itself changes nothing else.
bool Shown(const Game& g) {
    return g.Surface != nullptr && g.Surface->Shows();
}

// Projects a world point, rounded to whole units, into WorkPoint.
bool ProjectIntoWorkPoint(Game& g, const Vector3& p) {
    return ProjectPoint(g, RoundLong(p.x), RoundLong(p.y), RoundLong(p.z), g.WorkPoint);
}

void DrawObjects(Game& g) {
    for (int16_t i = 0; i < static_cast<int16_t>(g.Projectiles.size()); ++i)
        if (g.Projectiles[i].Active && ProjectIntoWorkPoint(g, g.Projectiles[i].Position))
            DrawProjectile(g, i);
    for (int16_t i = 0; i < static_cast<int16_t>(g.Debris.size()); ++i)
        if (g.Debris[i].Active && ProjectIntoWorkPoint(g, g.Debris[i].Position))
            DrawDebris(g, i);
    for (int16_t i = 0; i < static_cast<int16_t>(g.QuarkPieces.size()); ++i)
        if (g.QuarkPieces[i].Active && ProjectIntoWorkPoint(g, g.QuarkPieces[i].Position))
            DrawQuarkPiece(g, i);
    for (int16_t i = 0; i < static_cast<int16_t>(g.Sparks.size()); ++i)
        if (g.Sparks[i].Active && ProjectIntoWorkPoint(g, g.Sparks[i].Position))
            DrawSpark(g, i);
    for (int16_t i = 0; i < static_cast<int16_t>(g.Rings.size()); ++i)
        if (g.Rings[i].Active && ProjectIntoWorkPoint(g, g.Rings[i].Center))
            DrawRing(g, i);
    for (int16_t i = 0; i < static_cast<int16_t>(g.Beams.size()); ++i)
        if (g.Beams[i].Active && ProjectIntoWorkPoint(g, g.Beams[i].From))
            DrawBeam(g, i);
    for (int16_t i = 1; i < static_cast<int16_t>(g.MapMarkers.size()); ++i)
        if (g.MapMarkers[i].Active)
            DrawMapMarker(g, i);
}

void DrawUnits(Game& g) {
    const bool shown = Shown(g);
    g.HoverUnitFlag = false;  // HoverUnit keeps its value
    for (int16_t i = 1; i < static_cast<int16_t>(g.Units.size()); ++i) {
        const Unit& u = g.Units[i];
        if (u.Active == 0)
            continue;
        // The human player sees its own cloaked units on alternate ticks; nobody sees others'.
        const bool ownBlink = (g.TickCount + i) % 2 == 0 && u.Owner == g.HumanPlayer;
        if (!ownBlink && u.Cloaked)
            continue;
        if (!ProjectIntoWorkPoint(g, u.Position))
            continue;
        if (shown)
            DrawUnit(g, i, true, true);
        HoverTestUnit(g, i);
        if (shown &&
            ((u.Owner == g.HumanPlayer && u.Selected) || (g.HoverUnitFlag && g.HoverUnit == i)))
            DrawHealthBar(g, i);
    }
}

// Projects the human Core whether or not the label is drawn: the frame relies on that.
void DrawConstructionLabelIfSelected(Game& g) {
    const int16_t c = g.Players[g.HumanPlayer].CoreUnit;
    if (c < 0 || c >= static_cast<int16_t>(g.Units.size()))
        return;
    if (ProjectIntoWorkPoint(g, g.Units[c].Position) && g.Units[c].Selected)
        DrawConstructionLabel(g);
}

void DrawMessages(Game& g) {
    if (!Shown(g))
        return;
    for (const Message& m : g.Messages) {
        if (!m.Active)
            continue;
        DrawText(g, m.Text, RoundInteger(m.X + 3.0f), RoundInteger(m.Y + 2.0f),
                 MixColour(g.ShadowColour, g.GroundColour, m.Alpha), m.Size, m.Flags);
        DrawText(g, m.Text, RoundInteger(m.X), RoundInteger(m.Y),
                 MixColour(m.Colour, g.GroundColour, m.Alpha), m.Size, m.Flags);
    }
}

void DrawButtons(Game& g) {
    for (uint8_t i = 0; i < g.Buttons.size(); ++i) {
        if (!g.Buttons[i].Visible)
            continue;
        HoverTestButton(g, i);
        DrawButton(g, i);
    }
}

int32_t Grey(uint8_t v) {
    return v | (v << 8) | (v << 16);
}

}  // namespace

float PulseLevel(Game& g) {
    const int16_t r = g.TickCount % 200;
    if (r > 0 && r < 30)
        return static_cast<float>(1.0 - r / 30.0);
    return 0.1f;
}

void DrawSelectionRing(Game& g) {
    if (g.ButtonDown != PressedLeft && g.ButtonDown != PressedRight)
        return;
    if (!ProjectPoint(g, g.DownX, g.DownY, 0, g.WorkPoint))
        return;
    const int32_t p = g.Pulsers[1].Value;
    const float share = 0.14f;
    // Red for the left button's selection, blue for the right button's order.
    const int32_t outline = g.ButtonDown == PressedLeft ? p : (p << 16);
    const int32_t fill =
        MixColour(g.ButtonDown == PressedLeft ? 0x0000FF : 0xFF0000, g.GroundColour, share);
    DrawEllipse(g, RoundInteger(g.WorkPoint.x), RoundInteger(g.WorkPoint.y),
                ToInteger(2 * static_cast<int32_t>(g.DragRadius)), 3, outline, g.VerticalScale,
                true, fill);
}

void DrawHoverTexts(Game& g) {
    for (int16_t k = 0; k < 3; ++k) {
        DrawText(g, g.InfoLines[k], RoundInteger(g.CursorX + 8.0f),
                 RoundInteger(g.CursorY - 10.0f + static_cast<float>(7 * k)), 0x707070, 7, 0);
        const int16_t n = ToInteger(g.HelpTicks - 4 * k);
        if (n <= 0)
            continue;
        // The help types itself out a character per tick, with a blinking underscore.
        std::array<char, 256> shown{};
        const std::string& line = g.HelpLines[k];
        size_t length = std::min<size_t>({static_cast<size_t>(n), line.size(), shown.size() - 1});
        std::copy_n(line.begin(), length, shown.begin());
        if (g.TickCount % 25 > 12)
            shown[length++] = '_';
        DrawText(g, std::string_view(shown.data(), length), 20, ToInteger(40 + 10 * k),
                 k == 0 ? 0xFFFFFF : 0xFFFF20, 7, 0);
    }
}

CursorKind ChooseCursor(Game& g) {
    CursorKind kind = CursorKind::Normal;
    if (g.Players[g.HumanPlayer].SelectionFlags != 0)
        kind = CursorKind::Selection;
    // The scroll the view made this tick; the input step leaves it 0 while it follows a unit or
    // the middle button drags. While the view shakes that scroll is mostly random jitter, and an
    // arrow spinning with it would only flicker.
    if ((g.ShownScrollDX != 0 || g.ShownScrollDY != 0) && g.ScreenShake == 0)
        kind = CursorKind::Scroll;
    if (g.MouseButtons[MouseMiddle])
        kind = CursorKind::None;  // dragging the view
    if (g.HoverButtonFlag)
        kind = CursorKind::Button;
    if (g.HoverUnitFlag) {
        const int16_t u = g.HoverUnit;
        const bool own =
            u >= 0 && u < static_cast<int16_t>(g.Units.size()) && g.Units[u].Owner == g.HumanPlayer;
        kind = own ? CursorKind::OwnUnit : CursorKind::EnemyUnit;
    }
    return kind;
}

void DrawCursor(Game& g) {
    const int16_t x = RoundInteger(g.CursorX);
    const int16_t y = RoundInteger(g.CursorY);
    const uint8_t pg = g.Pulsers[0].Value;
    const uint8_t ph = g.Pulsers[1].Value;
    int16_t spin[3] = {g.SpinAngle5, static_cast<int16_t>(g.SpinAngle5 + 120),
                       static_cast<int16_t>(g.SpinAngle5 - 120)};
    for (int16_t& a : spin)
        NormaliseAngle(a);
    switch (ChooseCursor(g)) {
        case CursorKind::Normal:
            DrawEllipse(g, x, y, 6, 1, Grey(pg), g.VerticalScale, false, 0);
            DrawEllipse(g, x, y, ToInteger(2 * RoundInteger(ph / 30.0)), 1, Grey(pg),
                        g.VerticalScale, false, 0);
            break;
        case CursorKind::Selection: {
            DrawEllipse(g, x, y, 6, 1, Grey(pg), g.VerticalScale, false, 0);
            DrawEllipse(g, x, y, 12, 1, Grey(pg), g.VerticalScale, false, 0);
            // Two chevrons pointing down, bobbing with the pulse.
            const double bob = g.CursorY - pg / 30.0;
            DrawArrow(g, x, RoundInteger(bob + 2), 270, 0, Grey(pg), 1, 64, 8, 0);
            DrawArrow(g, x, RoundInteger(bob - 2), 270, 0, Grey(pg), 1, 64, 8, 0);
            break;
        }
        case CursorKind::None:
            break;
        case CursorKind::Button:
            DrawArrow(g, x, y, 90, 10, Grey(pg), 1, 30, 5, 0);
            break;
        case CursorKind::OwnUnit: {
            const int32_t k = g.Pulsers[2].Value;
            const int32_t pale = ToByte(2 * (k - 150));
            const int32_t green = pale | (255 << 8) | (pale << 16);
            for (int16_t a : spin)
                DrawArrow(g, x, y, a, 3, green, 1, 45, 5, 3);
            break;
        }
        case CursorKind::EnemyUnit: {
            const int32_t red = 255 | (pg << 8) | (pg << 16);
            for (int16_t a : spin)
                DrawArrow(g, x, y, a, 10, red, 1, 30, 5, 3);
            break;
        }
        case CursorKind::Scroll: {
            // An arrow along the movement on the view, its tip pulled back from the cursor by
            // the pulse: it comes from behind the cursor and points the way the view goes.
            const float dy = static_cast<float>(g.ShownScrollDY) * g.VerticalScale;
            int16_t back =
                static_cast<int16_t>(HeadingOf(g, static_cast<float>(g.ShownScrollDX), dy) + 180);
            NormaliseAngle(back);
            const int16_t gap = std::clamp<int16_t>(RoundInteger(ph / 30.0), 5, 30);
            DrawArrow(g, x, y, back, static_cast<int16_t>(gap + 10), Grey(pg), 1, 30, 5, gap);
            break;
        }
    }
}

void DrawFrame(Game& g) {
    if (g.Surface)
        g.Surface->FillBox(0, 0, 800, 600, static_cast<uint32_t>(g.GroundColour));
    g.Pulse = PulseLevel(g);
    // On a surface that shows nothing, the layers that only draw are left out. Their one other
    // effect, the projected point left in WorkPoint, is overwritten before anything reads it:
    // each unit projects itself before its hover test, and the construction label's projection
    // of the human Core comes after them all.
    const bool shown = Shown(g);
    if (shown) {
        DrawSelectionRing(g);
        DrawObjects(g);
    }
    DrawUnits(g);
    for (int16_t i = 1; shown && i < static_cast<int16_t>(g.Meteors.size()); ++i)
        if (g.Meteors[i].Active && ProjectIntoWorkPoint(g, g.Meteors[i].Position))
            DrawMeteor(g, i);
    DrawStatusBar(g);
    DrawConstructionLabelIfSelected(g);
    DrawMessages(g);
    DrawButtons(g);
    DrawHoverTexts(g);
    DrawCursor(g);
}
