// The game's drawing primitives on the Canvas seam, the model transform and the drawing of units,
// effects and buttons.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct GraphicWorksState {};

// Colours are 0x00BBGGRR, red in the low byte.

// Blends two colours channel by channel: t = 1 gives a, t = 0 gives b.
int32_t MixColour(int32_t a, int32_t b, float t);
void SplitColour(int32_t colour, uint8_t& blue, uint8_t& green, uint8_t& red);
int32_t SwapRedBlue(int32_t colour);
