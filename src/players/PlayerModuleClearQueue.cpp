// Emptying a construction queue, needed by defeat before construction is in.
#include "players/PlayerModule.h"
#include "shell/Game.h"

// Filled in by construction and production.
void ClearQueue(Game& g, uint8_t p) {
    g.ProductionQueues[p].Queue.fill(0);
    g.ProductionQueues[p].QueueCount = 0;
}
