// The keys the runner reads for itself, as set-1 codes (interface/Input.h names the game's own):
// P and Pause pause the game; Space, the full stop, Home, PageUp and PageDown drive a replay.
#pragma once

#include <cstdint>

constexpr uint8_t KeyP = 25;
constexpr uint8_t KeyPeriod = 52;
constexpr uint8_t KeySpace = 57;
constexpr uint8_t KeyPause = 197;
constexpr uint8_t KeyHome = 199;
constexpr uint8_t KeyPageUp = 201;
constexpr uint8_t KeyPageDown = 209;
