// Harvesting and troop drops: harvesters take quarks one at a time and unload them at their
// Core; carriers drop their troops one after the other.
#include "combat/GameMechanicsHarvest.h"

#include <cstdio>

#include "math/Numeric.h"
#include "shell/Game.h"

namespace {

bool IsQuarkPiece(const Game& g, int16_t p) {
    return p >= 0 && static_cast<size_t>(p) < g.QuarkPieces.size();
}

}  // namespace

void HarvestStep(Game& g, int16_t i) {
    Unit& unit = g.Units[i];
    const int16_t p = unit.Target;
    if (!IsQuarkPiece(g, p) || !g.QuarkPieces[p].Active) {
        FindQuarkPiece(g, i);  // another harvester took the last quark
        return;
    }
    const UnitType& type = g.UnitTypes[unit.UnitType];
    if (Distance3(unit.Position, g.QuarkPieces[p].Position, false) >= type.Range)
        return;  // still on the way; the steering keeps it going
    if (g.TickCount % (type.HarvestRate + 1) == 0)
        CollectQuark(g, i, p);
}

void CollectQuark(Game& g, int16_t i, int16_t p) {
    QuarkPiece& piece = g.QuarkPieces[p];
    piece.Amount = static_cast<int16_t>(piece.Amount - 1);
    if (piece.Amount <= 0)
        piece.Active = false;
    Unit& unit = g.Units[i];
    unit.Cargo = static_cast<uint8_t>(unit.Cargo + 1);
    if (unit.Cargo >= g.UnitTypes[unit.UnitType].CargoCapacity) {
        HeadForCore(g, i);
        unit.Order = ReturningHarvest;
        UnitThink(g, i);
    }
}

void ReturnStep(Game& g, int16_t i) {
    const Unit& unit = g.Units[i];
    if (unit.Cargo == 0)
        return;
    const Unit& core = g.Units[g.Players[unit.Owner].CoreUnit];
    if (Distance3(unit.Position, core.Position, false) >= g.UnitTypes[unit.UnitType].Range)
        return;
    UnloadCargo(g, i);
}

void UnloadCargo(Game& g, int16_t i) {
    Unit& unit = g.Units[i];
    Player& owner = g.Players[unit.Owner];
    if (g.Units[owner.CoreUnit].Active == 0)
        return;  // nowhere to unload: the load stays on board
    const uint8_t load = unit.Cargo;
    owner.Credits += load;
    unit.Cargo = 0;
    unit.Order = Harvesting;
    UnitThink(g, i);
    char text[16];
    std::snprintf(text, sizeof text, "+%s", SignedNumberText(load).c_str());
    ShowUnitMessage(g, i, text, 0x50FF50, true);
}

void DropStep(Game& g, int16_t i) {
    const Unit& unit = g.Units[i];
    if (unit.ActionTimer == 0 && unit.Troops > 0)
        DropTroop(g, i);
}

void DropTroop(Game& g, int16_t i) {
    Unit& carrier = g.Units[i];
    // Up to 9 units off in each axis, at the carrier's height.
    Vector3 drop = carrier.Position;
    drop.x += (NextRandom(g) - 0.5f) * 18;
    drop.y += (NextRandom(g) - 0.5f) * 18;
    drop.z += (NextRandom(g) - 0.5f) * 18;
    const int16_t n = CreateUnit(g, g.UnitTypes[carrier.UnitType].TroopType, drop, carrier.Owner);
    if (n == 0)
        return;  // the unit table is full: the troop stays on board, the timer unchanged
    g.Units[n].Order = Hunting;
    carrier.ActionTimer = g.UnitTypes[carrier.UnitType].DropInterval;
    carrier.Troops = static_cast<uint8_t>(carrier.Troops - 1);
}
