// The heaviest game the tables allow: every unit slot taken and fighting in view, the effect and
// projectile tables full, every message posted, every button shown and one of them hovered. The
// benchmarks measure ticks and frames at this load; the allocation check plays on from it.
#pragma once

#include <memory>

struct Game;

// Fills a started game (StartUp already run) to the worst load. The view is moved over the
// battle; the platform seams the caller set are kept.
void FillWorstLoad(Game& g);

// A game started up and filled, drawing on nothing and reading no devices.
std::unique_ptr<Game> WorstLoadGame();
