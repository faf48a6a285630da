// Short-lived visual effects: sparks, rings, beams and debris.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct DoodadsState {};
