// The input step and the mouse: presses, drags and releases on the ground and on the buttons,
// selection by area and by click, and the screen shake.
#include <cmath>
#include <cstring>

#include "interface/Input.h"
#include "math/Numeric.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

constexpr int16_t ClickRadius = 20;  // the smallest zone a click makes, world units
constexpr int16_t ShortClick = 5;    // ticks held: at most this many is a short click

// The ground point under the software cursor, to the nearest whole world unit.
void GroundUnderCursor(Game& g, int16_t& x, int16_t& y) {
    g.WorkPoint = Vector3{g.CursorX, g.CursorY, 0};
    ScreenToGround(g, g.WorkPoint);
    x = RoundInteger(g.WorkPoint.x);
    y = RoundInteger(g.WorkPoint.y);
}

void DragTick(Game& g) {
    GroundUnderCursor(g, g.DragX, g.DragY);
    const double dx = static_cast<double>(g.DownX) - g.DragX;
    const double dy = static_cast<double>(g.DownY) - g.DragY;
    g.DragRadius = RoundInteger(std::sqrt(dx * dx + dy * dy));
}

void PressTick(Game& g, uint8_t b) {
    GroundUnderCursor(g, g.DownX, g.DownY);
    if (g.HoverButtonFlag) {
        g.Buttons[g.HoverButton].Pressed = static_cast<uint8_t>(b + 1);  // its PressCode
        g.PressedButton = g.HoverButton;
    }
}

// A press that began on a button acts on that button wherever it ends; one that began on the
// ground acts on the ground.
void ReleaseTick(Game& g, uint8_t b) {
    Button& pressed = g.Buttons[g.PressedButton];
    ButtonClick(g, g.PressedButton, pressed.Pressed);
    if (g.Quitting)
        return;
    if (pressed.Pressed == NotPressed) {
        g.QueryZone.Center = Vector3{static_cast<float>(g.DownX), static_cast<float>(g.DownY), 0};
        g.QueryZone.Radius = g.DragRadius < ClickRadius ? ClickRadius : g.DragRadius;
        WorldClick(g, b, g.QueryZone);
        g.DragRadius = 0;
        // The hovered unit may have been removed since the frame that found it.
        const bool hoverLives = g.HoverUnitFlag && g.HoverUnit >= 1 && g.HoverUnit <= MaxUnits &&
                                g.Units[g.HoverUnit].Active != 0;
        if (g.HeldTicks <= ShortClick && hoverLives) {
            if (b == MouseLeft)
                SelectOnly(g, g.HoverUnit, true);
            else if (g.Units[g.HoverUnit].Owner != g.HumanPlayer)
                AttackUnit(g, g.HumanPlayer, g.HoverUnit);
        }
    }
    pressed.Pressed = NotPressed;
    g.PressedButton = 0;
}

// The jitter adds to the real movement of the tick and is never taken back.
void ShakeScreen(Game& g) {
    if (g.ScreenShake == 0)
        return;
    g.ScreenShake = static_cast<uint8_t>(g.ScreenShake - 1);
    const float level = static_cast<float>(g.ScreenShake);
    const float r1 = NextRandom(g);
    g.ScrollDX = RoundInteger((r1 - 0.5f) * level + static_cast<float>(g.ScrollDX));
    const float r2 = NextRandom(g);
    g.ScrollDY = RoundInteger((r2 - 0.5f) * level + static_cast<float>(g.ScrollDY));
}

void ShowDivergenceDistance(Game& g) {
    if (!(g.DivergenceDistance > 0))
        return;
    static constexpr char Label[] = "Divergence Distance:";
    char text[sizeof Label + FloatTextCapacity];
    std::memcpy(text, Label, sizeof Label - 1);
    const char* end = WriteSignedNumberText(text + sizeof Label - 1, g.DivergenceDistance);
    PostMessage(g, std::string_view(text, static_cast<size_t>(end - text)), 1, 350, 300, 7,
                0xFFFFFF, 0, 0, 0, 0);
}

}  // namespace

void InputStep(Game& g) {
    PollMouse(g);
    HandleMouse(g);
    if (g.Quitting)
        return;  // the Exit Game button: nothing more happens
    PollKeyboard(g);
    HandleKeys(g);
    if (g.Quitting)
        return;
    ApplyScroll(g);
}

void HandleMouse(Game& g) {
    g.ButtonDown = NotPressed;
    // The middle button takes no part here.
    for (uint8_t b = MouseLeft; b <= MouseRight; ++b) {
        if (g.MouseButtons[b]) {
            g.ButtonDown = static_cast<uint8_t>(b + 1);  // its PressCode
            if (g.PrevMouseButtons[b])
                DragTick(g);
            else
                PressTick(g, b);
        } else if (g.PrevMouseButtons[b]) {
            ReleaseTick(g, b);
            if (g.Quitting)
                return;
        }
    }
    if (g.ButtonDown != NotPressed)
        g.HeldTicks = ToInteger(g.HeldTicks + 1);
    else
        g.HeldTicks = 0;
    ShakeScreen(g);
    for (std::string& line : g.InfoLines)
        line.clear();
    BuildInfoLines(g);
    ShowDivergenceDistance(g);
}

void WorldClick(Game& g, uint8_t b, Zone& zone) {
    // These keys are the previous tick's: the keyboard is read after the mouse.
    if (b == MouseLeft) {
        SelectInZone(g, zone, !g.Keys[KeyLeftShift]);
    } else if (b == MouseRight) {
        if (g.Keys[KeyV])
            SendWildWeasel(g, g.HumanPlayer, MissionWildWeasel, zone);
        else
            OrderToZone(g, zone, g.HumanPlayer, false);
    }
}

void SelectInZone(Game& g, const Zone& zone, bool replace) {
    const Vector3 centre{zone.Center.x, zone.Center.y, 0};
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        Unit& u = g.Units[i];
        if (u.Active == 0 || u.Owner != g.HumanPlayer)
            continue;
        if (replace)
            u.Selected = false;
        // Flying units need a circle wide enough to reach their height.
        if (!g.UnitTypes[u.UnitType].NoAreaSelect &&
            Distance3(centre, u.Position, false) < static_cast<float>(zone.Radius))
            u.Selected = true;
    }
}

void SelectOnly(Game& g, int16_t unit, bool exclusive) {
    if (exclusive)
        DeselectAll(g, g.Units[unit].Owner);
    g.Units[unit].Selected = true;
}
