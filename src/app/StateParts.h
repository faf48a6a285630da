// Each module's part of the state dump and of the state hash. A module adds its pair here and
// in the list in StateDump.cpp; the list's order is the order of the dump and of the hash. A
// module with nothing to show in the dump has only its hash.
#pragma once

#include "app/StateDump.h"

void DumpMainProcess(const Game& g, DumpJson& json);
void HashMainProcess(const Game& g, Fnv1a& hash);
void DumpCounters(const Game& g, DumpJson& json);
void HashCounters(const Game& g, Fnv1a& hash);
void HashRandom(const Game& g, Fnv1a& hash);
void HashMath(const Game& g, Fnv1a& hash);
void HashUnitConsts(const Game& g, Fnv1a& hash);
void DumpCamera(const Game& g, DumpJson& json);
void HashCamera(const Game& g, Fnv1a& hash);
void HashDirectX(const Game& g, Fnv1a& hash);
void DumpInput(const Game& g, DumpJson& json);
void HashInput(const Game& g, Fnv1a& hash);
void DumpPlayers(const Game& g, DumpJson& json);
void HashPlayers(const Game& g, Fnv1a& hash);
void DumpUnits(const Game& g, DumpJson& json);
void HashUnits(const Game& g, Fnv1a& hash);
void DumpQuarkPieces(const Game& g, DumpJson& json);
void HashQuarkPieces(const Game& g, Fnv1a& hash);
void DumpSquads(const Game& g, DumpJson& json);
void HashSquads(const Game& g, Fnv1a& hash);
void DumpButtons(const Game& g, DumpJson& json);
void HashButtons(const Game& g, Fnv1a& hash);
void HashInterface(const Game& g, Fnv1a& hash);
void DumpDoodads(const Game& g, DumpJson& json);
void HashDoodads(const Game& g, Fnv1a& hash);
void DumpProduction(const Game& g, DumpJson& json);
void HashProduction(const Game& g, Fnv1a& hash);
void HashTechTree(const Game& g, Fnv1a& hash);
void DumpAI(const Game& g, DumpJson& json);
void HashAI(const Game& g, Fnv1a& hash);
void DumpTextDisplay(const Game& g, DumpJson& json);
void HashTextDisplay(const Game& g, Fnv1a& hash);
void DumpProjectiles(const Game& g, DumpJson& json);
void HashProjectiles(const Game& g, Fnv1a& hash);
void DumpMapEvents(const Game& g, DumpJson& json);
void HashMapEvents(const Game& g, Fnv1a& hash);
void HashCommands(const Game& g, Fnv1a& hash);
