// The game's drawing primitives on the Canvas seam, the model transform and the drawing of units,
// effects and buttons.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct GraphicWorksState {};
