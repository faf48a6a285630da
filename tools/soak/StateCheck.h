// What must hold of a game at any tick boundary, whatever was played: every reference inside its
// table, every count within its table, every field within its width and meaning, every float
// finite.
#pragma once

#include <string>
#include <vector>

struct Game;

// Appends one line per broken rule to `faults` (at most `limit` lines); true when none is
// broken.
bool CheckState(const Game& g, std::vector<std::string>& faults, size_t limit = 20);
