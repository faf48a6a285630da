// The random generator's state: every draw of the game moves it, so it tells diverging games
// apart soonest.
#include "app/StateParts.h"
#include "shell/Game.h"

void HashRandom(const Game& g, Fnv1a& hash) {
    hash.U32(g.RandomSeed);
}
