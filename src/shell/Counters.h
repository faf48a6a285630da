// The shared clock and animation counters advanced first in every tick.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

// A byte that rises and falls between two bounds, one step per tick. The bound is tested after
// the step, so the value passes each bound by up to one step before it turns.
struct Pulser {
    uint8_t Value = 0;
    bool Falling = false;
    uint8_t Step = 0;  // change per tick
    uint8_t Low = 0;   // a decrease that leaves Value below this turns it to rising
    uint8_t High = 0;  // an increase that leaves Value above this turns it to falling
};

struct CountersState {
    int16_t TickCount = 0;            // 0..999, the clock of periodic work
    int16_t SpinAngle5 = 0;           // degrees, +5 per tick: the cursor's chevrons
    int16_t SpinAngle12 = 0;          // degrees, +12 per tick: rotors
    std::array<Pulser, 3> Pulsers{};  // 0 and 1: cursor colours; 2: map markers
};

void InitCounters(Game& g);
// Advances TickCount and the spin angles, then the pulsers.
void UpdateCounters(Game& g);
void UpdatePulsers(Game& g);
