// The shell: start-up, the main loop on the Host seam, one tick in its fixed order, quitting.
#pragma once

#include <cstdint>

#include "math/Math.h"

class Canvas;
class Host;
class InputDevices;
struct Game;

struct MainProcessState {
    int32_t LastTickTime = 0;  // host milliseconds when the last tick started
    int32_t TickElapsed = 0;   // milliseconds since LastTickTime

    // The platform behind the game, set by whoever runs it (window, headless, tests); not owned.
    Canvas* Surface = nullptr;
    InputDevices* Devices = nullptr;
    Host* WindowHost = nullptr;

    bool Quitting = false;  // QuitGame was called: no further tick runs
    int32_t Tick = 0;       // ticks run since start-up (not a game variable; for replays and dumps)
};

// Fills the shared scratch point WorkPoint, for callers that pass it on by reference.
void SetWorkPoint(Game& g, float x, float y, float z);
