// The input devices: the key and mouse tables filled from the InputDevices seam each tick.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct DirectXState {};
