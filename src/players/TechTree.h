// Research of tech levels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

constexpr int16_t TopTechLevel = 10;

struct TechTreeState {
    // Credits to research each level 1..TopTechLevel; 0 and the one past the top stay 0.
    std::array<int16_t, TopTechLevel + 2> TechCost{};
};

// Fills the research cost of every tech level.
void InitTechTree(Game& g);
// One tick of research for player p: pays 5 credits while researching, raises the level when
// the price is paid.
void ResearchStep(Game& g, int16_t p);
