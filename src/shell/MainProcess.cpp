// The shell: start-up, the main loop on the Host seam, one tick in its fixed order, quitting.
#include "shell/MainProcess.h"

#include "render/Canvas.h"
#include "shell/Game.h"
#include "shell/Host.h"

namespace {
// The window's timer lets the load finish and the window show before anything moves.
constexpr uint32_t StartDelay = 1000;  // milliseconds
constexpr uint32_t TickInterval = 25;  // milliseconds: at most 40 ticks a second

// Handles the window's events; false once the game is over, by closing the window (which quits
// it) or by quitting itself.
bool GameGoesOn(Game& g, Host& host) {
    if (!host.ProcessEvents()) {
        QuitGame(g);
        return false;
    }
    return !g.Quitting;
}

}  // namespace

void StartUp(Game& g) {
    g.HumanPlayer = 1;
    InitAngleTables(g);
    InitWordLists(g);
    InitWeaponTypes(g);
    InitUnitTypes(g);  // after the weapons: artillery ranges come from weapon speeds
    InitEmitterKinds(g);
    InitTechTree(g);
    InitPlayers(g);
    InitCamera(g);
    InitInput(g);
    InitCounters(g);
    CreateInitialUnits(g);  // needs the unit types and the player records
    InitButtons(g);         // laid out last
    // The view's font is Verdana: the canvas draws every text in it.
}

void MainLoop(Game& g) {
    Host& host = *g.WindowHost;

    // Loaded: the window is up and handles its events, but nothing moves for the first second.
    // Waiting for the next event or the deadline instead of spinning keeps a processor core
    // free; the tick rate and order are the same.
    const uint32_t loaded = host.Milliseconds();
    for (;;) {
        if (!GameGoesOn(g, host))
            return;
        const uint32_t waited = host.Milliseconds() - loaded;
        if (waited >= StartDelay)
            break;
        host.WaitForEventOrTimeout(StartDelay - waited);
    }

    g.LastTickTime = static_cast<int32_t>(host.Milliseconds());
    host.ShowSystemCursor(false);
    for (;;) {
        if (!GameGoesOn(g, host))
            return;
        // Unsigned subtraction is modulo 2^32, so the wrap of the clock is harmless.
        const uint32_t elapsed = host.Milliseconds() - static_cast<uint32_t>(g.LastTickTime);
        g.TickElapsed = static_cast<int32_t>(elapsed);
        if (elapsed < TickInterval) {
            host.WaitForEventOrTimeout(TickInterval - elapsed);
            continue;
        }
        // Ticks never catch up: a slow tick is followed by one tick, not by the missed ones.
        g.LastTickTime = static_cast<int32_t>(host.Milliseconds());
        g.TickElapsed = 0;
        RunTick(g);
        if (g.Quitting)
            return;
        host.Present();
    }
}

void RunTick(Game& g) {
    ++g.Tick;
    UpdateCounters(g);
    ComputerPlayersStep(g);
    UpdateProjectiles(g);  // also meteors, markers, quark pieces, research and production
    UpdateUnits(g);
    UpdateEffects(g);
    AgeMessages(g);
    InputStep(g);
    // Quitting is reached only from the input step (keys and the Exit Game button).
    if (g.Quitting)
        return;
    RunOrders(g);
    DrawFrame(g);
}

void QuitGame(Game& g) {
    ReleaseInput(g);
    if (g.WindowHost != nullptr) {
        g.WindowHost->Close();
        g.WindowHost->ShowSystemCursor(true);
    }
    g.Quitting = true;
}

void TerminateProject(Game& g) {
    if (g.WindowHost != nullptr)
        g.WindowHost->Close();
    g.Quitting = true;
}

void SetWorkPoint(Game& g, float x, float y, float z) {
    g.WorkPoint = Vector3{x, y, z};
}
