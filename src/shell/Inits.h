// The opening position: the initial units and quark fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct InitsState {};

void CreateInitialUnits(Game& g);
// Lays random pieces in the ring between 50 and the zone's radius until total quarks lie there.
void ScatterQuarks(Game& g, const Zone& zone, int16_t total);
