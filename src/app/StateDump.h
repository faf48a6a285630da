// The state of a game as JSON (names are the game's own) and as one hash over every table and
// variable of the simulation. Both are derived from each state struct's list of its fields
// (app/state/StateFields.h): the hash takes every field of the lists, the dump the fields its
// format names (StateDump.cpp).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "app/StateHash.h"
#include "math/Math.h"

struct Game;

// Keys stay in the order they are written, so a dump reads like the game's tables.
using DumpJson = nlohmann::ordered_json;

uint64_t StateHash(const Game& g);
// 16 lower-case hex digits.
std::string HashText(uint64_t hash);
// Every module's part, then "StateHash".
DumpJson DumpState(const Game& g);

// A float as JSON with 9 significant digits: enough to tell any two floats apart, and no more.
double DumpFloat(float f);
DumpJson DumpVector(const Vector3& v);
