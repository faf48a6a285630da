// Deselection of a player's units, needed by squad selection before the input handling is in.
#include "interface/Input.h"
#include "shell/Game.h"

// Filled in by the input handling.
void DeselectAll(Game& g, uint8_t player) {
    for (int16_t i = 1; i <= 300; ++i) {
        Unit& u = g.Units[i];
        if (u.Active != 0 && u.Owner == player)
            u.Selected = false;
    }
}
