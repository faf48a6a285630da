// Players and their credits, construction queues and production.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct PlayerState {};
