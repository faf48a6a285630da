// The shared clock and animation counters advanced first in every tick.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct CountersState {};
