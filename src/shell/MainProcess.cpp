// The shell: start-up, one tick in its fixed order, quitting.
#include "shell/MainProcess.h"

#include "seam/Host.h"
#include "shell/Game.h"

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
    // No font is chosen here: the canvas sets every text in DejaVu Sans, which stands in for the
    // Verdana the game asks for.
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
