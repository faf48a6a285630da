// A freshly started world for tests: tables, players and camera as start-up leaves them, but no
// units yet; and a way to choose the next random numbers.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "shell/Game.h"

inline std::unique_ptr<Game> MakeWorld() {
    auto g = std::make_unique<Game>();
    g->HumanPlayer = 1;
    InitAngleTables(*g);
    InitWordLists(*g);
    InitWeaponTypes(*g);
    InitUnitTypes(*g);
    InitEmitterKinds(*g);
    InitPlayers(*g);
    InitCamera(*g);
    return g;
}

// The generator state after which the draw numbered `after` (1 = the very next one) returns r.
// r is taken to the nearest multiple of 2^-24, as every draw is one.
inline uint32_t SeedGiving(double r, int after = 1) {
    constexpr uint32_t a = 1140671485u;
    constexpr uint32_t c = 12820163u;
    uint32_t inverse = a;  // Newton's iteration for the inverse of an odd number mod 2^32
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - a * inverse;
    uint32_t x = static_cast<uint32_t>(std::llround(r * 16777216.0)) & 0xFFFFFFu;
    for (int i = 0; i < after; ++i)
        x = ((x - c) * inverse) & 0xFFFFFFu;
    return x;
}

inline int ActiveMessages(const Game& g) {
    int n = 0;
    for (const Message& m : g.Messages)
        n += m.Active ? 1 : 0;
    return n;
}

inline const Message* FindMessage(const Game& g, std::string_view text) {
    for (const Message& m : g.Messages) {
        if (m.Active && m.Text == text)
            return &m;
    }
    return nullptr;
}
