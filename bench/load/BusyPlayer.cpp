#include "load/BusyPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/ScriptedInput.h"
#include "shell/Game.h"

namespace {

constexpr int32_t Cycle = 500;  // ticks of one round of the player's habits

struct Writer {
    InputScript& script;
    float x, y;  // where the game's cursor is after the events written so far

    void Key(int32_t tick, const char* name, bool down) {
        ScriptEvent e;
        e.Tick = tick;
        e.Kind = ScriptEventKind::Key;
        e.Code = KeyCodeOfName(name);
        e.Down = down;
        script.Events.push_back(e);
    }
    // A key held from `tick` for `held` ticks.
    void Tap(int32_t tick, const char* name, int32_t held = 1) {
        Key(tick, name, true);
        Key(tick + held, name, false);
    }
    void Button(int32_t tick, uint8_t button, bool down) {
        ScriptEvent e;
        e.Tick = tick;
        e.Kind = ScriptEventKind::Button;
        e.Code = button;
        e.Down = down;
        script.Events.push_back(e);
    }
    void Motion(int32_t tick, int32_t dx, int32_t dy) {
        ScriptEvent e;
        e.Tick = tick;
        e.Kind = ScriptEventKind::Mouse;
        e.DX = dx;
        e.DY = dy;
        script.Events.push_back(e);
    }
    // Moves the cursor to a view point, kept a little inside the edges so nothing scrolls.
    void MoveTo(int32_t tick, float tx, float ty) {
        tx = std::clamp(tx, 5.0f, 795.0f);
        ty = std::clamp(ty, 5.0f, 595.0f);
        const int32_t dx = static_cast<int32_t>(std::lround(tx - x));
        const int32_t dy = static_cast<int32_t>(std::lround(ty - y));
        Motion(tick, dx, dy);
        x += static_cast<float>(dx);
        y += static_cast<float>(dy);
    }
    // Press, drag in steps, release: a selection circle or an order into a zone.
    void Drag(int32_t tick, uint8_t button, float tx, float ty, int32_t steps) {
        Button(tick, button, true);
        const float x0 = x, y0 = y;
        for (int32_t s = 1; s <= steps; ++s)
            MoveTo(tick + s, x0 + (tx - x0) * static_cast<float>(s) / static_cast<float>(steps),
                   y0 + (ty - y0) * static_cast<float>(s) / static_cast<float>(steps));
        Button(tick + steps + 1, button, false);
    }
    void Click(int32_t tick, uint8_t button) {
        Button(tick, button, true);
        Button(tick + 2, button, false);
    }
};

void OneRound(Writer& w, const Game& g, int32_t t, int32_t round) {
    const float spotX = static_cast<float>(150 + (round * 137) % 500);
    const float spotY = static_cast<float>(150 + (round * 89) % 300);
    // Select by area, add by shift-click, order the selection somewhere, attack-click.
    w.MoveTo(t + 1, spotX, spotY);
    w.Drag(t + 3, MouseLeft, spotX + 80, spotY + 40, 10);
    w.Key(t + 20, "LeftShift", true);
    w.MoveTo(t + 20, spotX + 40, spotY - 30);
    w.Click(t + 21, MouseLeft);
    w.Key(t + 25, "LeftShift", false);
    w.MoveTo(t + 27, spotX - 60, spotY + 90);
    w.Drag(t + 28, MouseRight, spotX - 20, spotY + 110, 6);
    w.MoveTo(t + 40, spotX + 100, spotY + 20);
    w.Click(t + 41, MouseRight);
    // Commands on the selection.
    w.Tap(t + 50, "H");
    w.Tap(t + 55, "C");
    w.Tap(t + 60, "D");
    w.Tap(t + 65, "X", 20);
    // Squads: join squad n, select it back.
    const char* digits[] = {"Digit1", "Digit2", "Digit3", "Digit4", "Digit5"};
    const char* digit = digits[round % 5];
    w.Key(t + 90, "LeftCtrl", true);
    w.Tap(t + 91, digit);
    w.Key(t + 93, "LeftCtrl", false);
    w.Key(t + 95, "LeftShift", true);
    w.Tap(t + 96, digit, 3);
    w.Key(t + 100, "LeftShift", false);
    // Production by key: a harvester and a tank, then cancel and clear now and then.
    w.Key(t + 105, "LeftAlt", true);
    w.Tap(t + 106, "Digit1");
    w.Tap(t + 108, "Digit3");
    w.Key(t + 110, "LeftAlt", false);
    if (round % 3 == 2)
        w.Tap(t + 115, "Backspace");
    if (round % 4 == 3) {
        w.Key(t + 118, "LeftShift", true);
        w.Tap(t + 119, "Backspace");
        w.Key(t + 121, "LeftShift", false);
    }
    // Research a level up every other round, select all, then the harvesters.
    if (round % 2 == 0) {
        w.Key(t + 125, "LeftCtrl", true);
        w.Tap(t + 126, "L");
        w.Key(t + 128, "LeftCtrl", false);
    }
    w.Key(t + 130, "LeftCtrl", true);
    w.Tap(t + 131, "A");
    w.Key(t + 133, "LeftCtrl", false);
    w.Tap(t + 135, "T");  // follow a selected unit for a while
    w.Tap(t + 160, "T");
    w.Tap(t + 165, "W");
    // A Wild Weasel area, a meteor strike.
    w.Key(t + 170, "V", true);
    w.MoveTo(t + 171, spotX, spotY);
    w.Drag(t + 172, MouseRight, spotX + 60, spotY + 30, 5);
    w.Key(t + 180, "V", false);
    w.Tap(t + 185, "Enter");
    // Every visible button hovered in turn, its help typing out; one of them clicked, never a
    // system button (one of those quits).
    int32_t k = 0;
    const int32_t chosen = round % std::max<int32_t>(1, g.ButtonCount);
    for (uint8_t i = 0; i < g.ButtonCount && k < 100; ++i) {
        const Button& b = g.Buttons[i];
        if (!b.Visible)
            continue;
        const int32_t at = t + 200 + 2 * k;
        w.MoveTo(at, static_cast<float>(b.X) + static_cast<float>(b.Width) / 2,
                 static_cast<float>(b.Y) + static_cast<float>(b.Height) / 2);
        if (k == chosen && b.Kind != ButtonSystem) {
            // Pressed once the frame has seen the cursor over it.
            w.Button(at + 1, static_cast<uint8_t>(round % 2 ? MouseRight : MouseLeft), true);
            w.Button(at + 2, static_cast<uint8_t>(round % 2 ? MouseRight : MouseLeft), false);
        }
        ++k;
    }
    // The view dragged with the middle button and back, then nudged by the arrows and back.
    w.Button(t + 410, MouseMiddle, true);
    for (int32_t s = 0; s < 8; ++s)
        w.Motion(t + 411 + s, 10, 6);
    for (int32_t s = 0; s < 8; ++s)
        w.Motion(t + 420 + s, -10, -6);
    w.Button(t + 430, MouseMiddle, false);
    w.Tap(t + 440, "Right", 5);
    w.Tap(t + 450, "Left", 5);
    w.Tap(t + 460, "Down", 5);
    w.Tap(t + 470, "Up", 5);
}

}  // namespace

InputScript BusyPlayerScript(const Game& g, int32_t ticks) {
    InputScript script;
    Writer w{script, g.CursorX, g.CursorY};
    for (int32_t t = 0, round = 0; t + Cycle <= ticks; t += Cycle, ++round)
        OneRound(w, g, t, round);
    // Events within one tick keep their order; ticks must not decrease from event to event.
    std::stable_sort(script.Events.begin(), script.Events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.Tick < b.Tick; });
    return script;
}
