// The shell's part of the state: the ticks run. Its clock readings are left out: they belong to
// the wall clock, not to the game.
#include "app/StateParts.h"
#include "shell/Game.h"

void DumpMainProcess(const Game& g, DumpJson& json) {
    json["Tick"] = g.Tick;
}

void HashMainProcess(const Game& g, Fnv1a& hash) {
    hash.I32(g.Tick);
    hash.Bool(g.Quitting);
}
