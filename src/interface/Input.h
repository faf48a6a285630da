// Mouse and keyboard handling: selection, orders, the key map and camera scrolling.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct InputState {
    float DivergenceDistance = 0;  // scatter radius, built up while X is held (world units)
    uint8_t ScreenShake = 0;       // raised by detonations and meteors, lowered by one each tick
};

// Selects every n-th live unit of the player, in index order; unless allKinds, the chosen Core,
// harvesters and auxiliary units are left unselected.
void SelectEvery(Game& g, uint8_t player, uint8_t n, bool allKinds);
