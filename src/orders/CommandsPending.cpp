// Entry points of the order executor that other modules call before it is complete.
#include "orders/CommandsModule.h"
#include "shell/Game.h"

// Filled in by the order executor.
void UnitEvent(Game&, int16_t, int32_t) {}
// Filled in by the order executor.
void UnitThink(Game&, int16_t) {}
// Filled in by the order executor.
void HeadForCore(Game&, int16_t) {}
// Filled in by the order executor.
void FindQuarkPiece(Game&, int16_t) {}
// Filled in by the order executor.
void OrderToZone(Game&, Zone&, uint8_t, bool) {}
// Filled in by the order executor.
void UnitCommand(Game&, uint8_t, int16_t, uint8_t) {}
