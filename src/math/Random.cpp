#include "math/Random.h"

float NextRandom(RandomState& g) {
    // Arithmetic mod 2^32 then masked is the same as mod 2^24, since 2^24 divides 2^32.
    g.RandomSeed = (g.RandomSeed * 1140671485u + 12820163u) & 0xFFFFFFu;
    return static_cast<float>(g.RandomSeed) / 16777216.0f;
}
