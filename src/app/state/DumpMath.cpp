// The angle tables, set once at start-up.
#include "app/StateParts.h"
#include "shell/Game.h"

void HashMath(const Game& g, Fnv1a& hash) {
    hash.F32(g.Pi);
    hash.Floats(g.SinTable);
    hash.Floats(g.CosTable);
}
