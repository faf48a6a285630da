// All state of one game: every table and module variable, reached by the game's own names.
#pragma once

#include "combat/Doodads.h"
#include "combat/Entities.h"
#include "combat/GameMechanics.h"
#include "combat/GameMechanicsQuarks.h"
#include "combat/MapEvents.h"
#include "interface/Buttons.h"
#include "interface/DirectX.h"
#include "interface/Input.h"
#include "interface/InterfaceModule.h"
#include "math/Math.h"
#include "math/Random.h"
#include "orders/CommandsModule.h"
#include "orders/Squads.h"
#include "players/AIModule.h"
#include "players/PlayerModule.h"
#include "players/TechTree.h"
#include "render/CameraModule.h"
#include "render/GraphicWorks.h"
#include "render/Graphics.h"
#include "shell/Counters.h"
#include "shell/Inits.h"
#include "shell/MainProcess.h"
#include "text/TextDisplay.h"
#include "units/UnitConstsModule.h"
#include "units/Units.h"

// Each module keeps its variables in a state struct of its own, and inheriting them all lets code
// write g.TickCount or g.WorkPoint without naming the module. A member name must therefore be
// unique across the bases, or using it through Game is ambiguous and does not compile. The bases
// are constructed in the order listed, each with its own default values; StartUp then fills in the
// tables. A new module's state joins the game by being added to this list.
struct Game : RandomState,
              MathState,
              MainProcessState,
              CountersState,
              InitsState,
              UnitConstsState,
              UnitsState,
              PlayerState,
              ProductionState,
              TechTreeState,
              AIState,
              EntitiesState,
              GameMechanicsState,
              QuarkPiecesState,
              DoodadsState,
              MapEventsState,
              CameraState,
              GraphicsState,
              GraphicWorksState,
              DirectXState,
              InputState,
              InterfaceState,
              ButtonsState,
              CommandsState,
              SquadsState,
              TextDisplayState {};
