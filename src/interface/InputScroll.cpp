// Camera scrolling: tracking a unit, pushing the cursor against an edge, dragging with the middle
// button, and keeping the world-anchored messages over their ground.
#include <cstdint>

#include "interface/Input.h"
#include "math/Numeric.h"
#include "shell/Game.h"

namespace {

constexpr float ViewWidth = 800;
constexpr float ViewHeight = 600;
constexpr float MiddleDragFactor = 2.5f;

// The cursor stops at an edge; motion beyond it scrolls the camera one for one.
void EdgeScroll(Game& g) {
    if (g.CursorX < 0) {
        g.ScrollDX = RoundInteger(static_cast<float>(g.ScrollDX) + g.CursorX);
        g.CursorX = 0;
    } else if (g.CursorX > ViewWidth) {
        g.ScrollDX = RoundInteger(static_cast<float>(g.ScrollDX) + g.CursorX - ViewWidth);
        g.CursorX = ViewWidth;
    }
    if (g.CursorY < 0) {
        g.ScrollDY = RoundInteger(static_cast<float>(g.ScrollDY) + g.CursorY);
        g.CursorY = 0;
    } else if (g.CursorY > ViewHeight) {
        g.ScrollDY = RoundInteger(static_cast<float>(g.ScrollDY) + g.CursorY - ViewHeight);
        g.CursorY = ViewHeight;
    }
}

// While the camera follows a unit the cursor still stays on the view, without scrolling.
void KeepCursorOnView(Game& g) {
    if (g.CursorX < 0)
        g.CursorX = 0;
    else if (g.CursorX > ViewWidth)
        g.CursorX = ViewWidth;
    if (g.CursorY < 0)
        g.CursorY = 0;
    else if (g.CursorY > ViewHeight)
        g.CursorY = ViewHeight;
}

int16_t Clamp(int32_t value, int16_t high) {
    if (value < 0)
        value = 0;  // the low bound first
    if (value > high)
        value = high;
    return static_cast<int16_t>(value);
}

}  // namespace

void ApplyScroll(Game& g) {
    if (g.TrackingOn) {
        g.ScrollDX = 0;
        g.ScrollDY = 0;
        CenterCamera(g, g.Units[g.TrackedUnit].Position);
        PostMessage(g, "Tracking On", 1, 360, 500, 8, 0xFF0000, 0, 0, 0, TextBold);
        KeepCursorOnView(g);
    } else {
        EdgeScroll(g);
    }
    const bool dragging = g.MouseButtons[MouseMiddle];
    if (dragging) {
        g.ScrollDX = RoundInteger(g.MouseDX * MiddleDragFactor);
        g.ScrollDY = RoundInteger(g.MouseDY * MiddleDragFactor);
    }

    g.CameraX = Clamp(static_cast<int32_t>(g.CameraX) + g.ScrollDX, g.WorldWidth);
    g.CameraY = Clamp(static_cast<int32_t>(g.CameraY) + g.ScrollDY, g.WorldHeight);

    // The messages move by the whole request, even where the clamp held the camera back.
    for (Message& m : g.Messages) {
        if (!m.Active || (m.Flags & ScreenFixed) != 0)
            continue;
        m.X = m.X - static_cast<float>(g.ScrollDX);
        m.Y = m.Y - static_cast<float>(g.ScrollDY) * g.VerticalScale;
    }

    // The cursor shows a scroll of the view, not a followed unit or a view being dragged.
    const bool shown = !g.TrackingOn && !dragging;
    g.ShownScrollDX = shown ? g.ScrollDX : int16_t{0};
    g.ShownScrollDY = shown ? g.ScrollDY : int16_t{0};
    g.ScrollDX = 0;
    g.ScrollDY = 0;
}

void StopTracking(Game& g, int16_t u) {
    if (g.TrackingOn && g.TrackedUnit == u)
        g.TrackingOn = false;
}
