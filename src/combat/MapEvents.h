// Meteors and map markers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct MapEventsState {};
