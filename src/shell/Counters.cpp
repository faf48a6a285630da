// The shared clock and animation counters advanced first in every tick.
#include "shell/Counters.h"

#include "math/Numeric.h"
#include "shell/Game.h"

void InitCounters(Game& g) {
    g.Pulsers[0] = Pulser{125, false, 15, 125, 240};
    g.Pulsers[1] = Pulser{100, false, 8, 100, 245};
    g.Pulsers[2] = Pulser{160, false, 3, 160, 240};
}

void UpdateCounters(Game& g) {
    g.TickCount = static_cast<int16_t>(g.TickCount + 1);
    if (g.TickCount == 1000)
        g.TickCount = 0;
    g.SpinAngle5 = static_cast<int16_t>(g.SpinAngle5 + 5);
    if (g.SpinAngle5 >= 360)
        g.SpinAngle5 = static_cast<int16_t>(g.SpinAngle5 - 360);
    g.SpinAngle12 = static_cast<int16_t>(g.SpinAngle12 + 12);
    if (g.SpinAngle12 >= 360)
        g.SpinAngle12 = static_cast<int16_t>(g.SpinAngle12 - 360);
    UpdatePulsers(g);
}

void UpdatePulsers(Game& g) {
    for (Pulser& p : g.Pulsers) {
        // The settings keep every value inside a byte; ToByte only guards other settings.
        if (p.Falling) {
            p.Value = ToByte(static_cast<int32_t>(p.Value) - p.Step);
            if (p.Value < p.Low)
                p.Falling = false;
        } else {
            p.Value = ToByte(static_cast<int32_t>(p.Value) + p.Step);
            if (p.Value > p.High)
                p.Falling = true;
        }
    }
}
