// Harvesting and troop drops: the per-unit steps the unit update runs for harvesters and
// carriers.
#pragma once

#include <cstdint>

struct Game;

// One tick of collecting from the harvester's quark piece (Mode 3).
void HarvestStep(Game& g, int16_t i);
// Moves one quark from piece p into harvester i's hold; a full hold sends it home.
void CollectQuark(Game& g, int16_t i, int16_t p);
// Unloads harvester i when it is within range of its Core (Order 10).
void ReturnStep(Game& g, int16_t i);
// Credits the hold to the owner, if the Core still stands.
void UnloadCargo(Game& g, int16_t i);
// Drops a troop when the carrier's action timer allows (DropOrdered).
void DropStep(Game& g, int16_t i);
void DropTroop(Game& g, int16_t i);
