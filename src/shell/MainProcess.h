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

// The start-up sequence, run once when the window has loaded.
void StartUp(Game& g);
// Waits out the first second, hides the system cursor, then runs a tick whenever 25 ms have
// passed since the last one began, presenting each frame. Returns once the game has quit or the
// window has been closed.
void MainLoop(Game& g);
// One tick: every step of the game in its fixed order.
void RunTick(Game& g);
// Releases the keyboard, closes the window and shows the cursor; no further tick runs.
void QuitGame(Game& g);
// Closes the window and ends the game.
void TerminateProject(Game& g);

// Fills the shared scratch point WorkPoint, for callers that pass it on by reference.
void SetWorkPoint(Game& g, float x, float y, float z);
