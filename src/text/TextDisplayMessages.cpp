// The message table: posting into the lowest free slot, and ageing once per tick.
#include <algorithm>

#include "math/Numeric.h"
#include "shell/Game.h"
#include "text/TextDisplay.h"

uint8_t FindFreeMessage(Game& g) {
    for (uint8_t i = 0; i < MaxMessages; i++) {
        if (!g.Messages[i].Active)
            return i;
    }
    return MaxMessages;  // the overflow slot: every post overwrites it while the others are busy
}

void PostMessage(Game& g, std::string_view text, int16_t life, int16_t x, int16_t y, int16_t size,
                 int32_t colour, float fade, float vx, float vy, uint8_t flags) {
    Message& m = g.Messages[FindFreeMessage(g)];
    m.Text.assign(text);
    // Ageing ends a message only when its life reaches exactly 0, so a life below 1 would
    // never end.
    m.Life = std::max<int16_t>(life, 1);
    m.Colour = colour;
    m.Fade = fade;
    m.X = static_cast<float>(x);
    m.Y = static_cast<float>(y);
    m.VX = vx;
    m.VY = vy;
    m.Size = ToByte(size);
    m.Flags = flags;
    m.Alpha = 1.0f;
    m.Active = true;
}

void AgeMessages(Game& g) {
    for (Message& m : g.Messages) {
        if (!m.Active)
            continue;
        m.X = m.X + m.VX;
        m.Y = m.Y + m.VY;
        m.Alpha = m.Alpha - m.Fade;
        m.Life = static_cast<int16_t>(m.Life - 1);
        if (m.Life == 0)
            m.Active = false;
    }
}
