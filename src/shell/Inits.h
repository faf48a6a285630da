// The opening position: the initial units and quark fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct InitsState {};
