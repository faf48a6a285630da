// Units: the unit record, creation and removal, orders to stop or move, damage and experience.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct UnitsState {};
