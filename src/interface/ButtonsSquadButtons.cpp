// Squad buttons, called by the squads before the interface buttons are in.
#include "interface/Buttons.h"
#include "shell/Game.h"

// Filled in by the interface buttons.
void CreateSquadButton(Game&, uint8_t) {}
// Filled in by the interface buttons.
void UpdateSquadButton(Game&, uint8_t) {}
