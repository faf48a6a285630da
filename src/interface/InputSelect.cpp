// Selection by the keys and by the computer players: every n-th unit, harvesters, none.
#include "interface/Input.h"

#include "shell/Game.h"

// Units passed over by the count keep their selection, so this adds to what is already selected.
void SelectEvery(Game& g, uint8_t player, uint8_t n, bool allKinds) {
    uint8_t count = 0;
    const int16_t core = g.Players[player].CoreUnit;
    for (int16_t i = 1; i < static_cast<int16_t>(g.Units.size()); ++i) {
        Unit& unit = g.Units[i];
        if (unit.Active == 0 || unit.Owner != player)
            continue;
        count = static_cast<uint8_t>(count + 1);
        if (count != n)
            continue;
        unit.Selected = true;
        const UnitType& type = g.UnitTypes[unit.UnitType];
        // An excluded unit still uses up its turn: with n = 3 and a harvester third, the next
        // candidate is the sixth unit, not the fourth. It also loses any selection it had.
        if (!allKinds && (i == core || type.Harvester || type.Auxiliary))
            unit.Selected = false;
        count = 0;
    }
}

void DeselectAll(Game& g, uint8_t player) {
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        Unit& u = g.Units[i];
        if (u.Active != 0 && u.Owner == player)
            u.Selected = false;
    }
}

void SelectHarvesters(Game& g, uint8_t player) {
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        Unit& u = g.Units[i];
        // Assigning the flag also deselects the player's other live units, so no DeselectAll is
        // needed first.
        if (u.Active != 0 && u.Owner == player)
            u.Selected = g.UnitTypes[u.UnitType].Harvester;
    }
}
