// Composing the frame from its layers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct GraphicsState {};
