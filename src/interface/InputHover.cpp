// What lies under the cursor, recorded while the frame draws for the next tick's input step.
#include <cmath>

#include "shell/Game.h"

void HoverTestUnit(Game& g, int16_t u) {
    const float s = static_cast<float>(g.UnitTypes[g.Units[u].UnitType].Size + 3);
    if (std::fabs(g.WorkPoint.x - g.CursorX) < s && std::fabs(g.WorkPoint.y - g.CursorY) < s) {
        // The last unit drawn under the cursor wins.
        g.HoverUnitFlag = true;
        g.HoverUnit = u;
    }
}

void HoverTestButton(Game& g, uint8_t i) {
    const Button& b = g.Buttons[i];
    if (b.X < g.CursorX && g.CursorX < b.X + b.Width && b.Y < g.CursorY &&
        g.CursorY < b.Y + b.Height) {
        g.HoverButtonFlag = true;
        g.HoverButton = i;
    }
}
