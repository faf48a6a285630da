// The keyboard's physical keys, as SDL names them, translated to the PC set-1 key codes the game
// reads (extended keys at code + 128).
#pragma once

#include <cstdint>

// The set-1 code of an SDL scancode; 0 for keys the game does not track (codes above 211 too).
uint8_t SetOneCodeOf(int scancode);
