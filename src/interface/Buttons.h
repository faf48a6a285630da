// The interface buttons: production, research, squads, commands and system.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct ButtonsState {};
