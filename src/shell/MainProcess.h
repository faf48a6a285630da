// The shell: start-up, one tick in its fixed order, quitting. The loop that paces the ticks is
// the runner's (app/WindowSession), so that it can pause and can run where nothing may block.
#pragma once

#include <cstdint>

#include "math/Math.h"

class Canvas;
class Host;
class InputDevices;
struct Game;

struct MainProcessState {
    // The platform behind the game, set by whoever runs it (window, headless, tests); not owned.
    Canvas* Surface = nullptr;
    InputDevices* Devices = nullptr;
    Host* WindowHost = nullptr;

    bool Quitting = false;  // QuitGame was called: no further tick runs
    int32_t Tick = 0;       // ticks run since start-up (not a game variable; for replays and dumps)
};

// The start-up sequence, run once when the window has loaded.
void StartUp(Game& g);
// One tick: every step of the game in its fixed order.
void RunTick(Game& g);
// Releases the keyboard, closes the window and shows the cursor; no further tick runs.
void QuitGame(Game& g);
// Closes the window and ends the game.
void TerminateProject(Game& g);

// Fills the shared scratch point WorkPoint, for callers that pass it on by reference.
void SetWorkPoint(Game& g, float x, float y, float z);
