// The one random generator of the game: never seeded, so every game draws the same sequence.
#pragma once

#include <cstdint>

struct RandomState {
    uint32_t RandomSeed = 327680;  // 24-bit generator state
};

// The next uniform number in [0, 1): x <- (x * 1140671485 + 12820163) mod 2^24, returned as x /
// 2^24.
float NextRandom(RandomState& g);
