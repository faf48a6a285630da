// The weapon type table, the world constants and projectiles in flight.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct EntitiesState {};
