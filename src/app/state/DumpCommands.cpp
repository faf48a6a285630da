// The target lists of the commands; they are rebuilt before every use but belong to the state.
#include "app/StateParts.h"
#include "shell/Game.h"

void HashCommands(const Game& g, Fnv1a& hash) {
    for (int16_t count : g.TargetCounts)
        hash.I16(count);
    for (const auto& column : g.TargetLists)
        for (int16_t unit : column)
            hash.I16(unit);
}
