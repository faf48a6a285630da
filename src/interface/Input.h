// Mouse and keyboard handling: selection, orders, the key map and camera scrolling.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct InputState {
    float DivergenceDistance = 0;  // scatter radius, built up while X is held (world units)
};
