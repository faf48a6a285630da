// Squads: founding, filling, selecting and naming.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct SquadsState {};
