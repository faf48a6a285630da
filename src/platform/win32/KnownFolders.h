// The folders Windows keeps for the player's own files.
#pragma once

#include <string>

// The player's Pictures folder (UTF-8), wherever it has been moved; empty when Windows has none.
std::string PicturesKnownFolder();
