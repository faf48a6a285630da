// A busy player's input, for long scripted games: the human selects, orders, builds, groups
// squads, clicks every visible button in turn, scrolls and calls meteors, over and over.
#pragma once

#include <cstdint>

#include "app/InputScript.h"

struct Game;

// Input for `ticks` ticks of the started game g, from its current cursor. The cursor is kept
// inside the view and every scroll is taken back, so the camera stays near where it was (only
// following a selected unit for a while moves it).
InputScript BusyPlayerScript(const Game& g, int32_t ticks);
