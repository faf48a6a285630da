// Commands and orders given to units, missions, and the order executor with its target search.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct CommandsState {};
