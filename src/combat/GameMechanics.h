// Per-tick unit behaviour: steering, attack and firing, harvesting, troop drops, quark pieces.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "combat/GameMechanicsHarvest.h"
#include "math/Math.h"

struct Game;

struct GameMechanicsState {};
