// The unit catalogue: the unit type record, the table of unit types and their models.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct UnitConstsState {};
