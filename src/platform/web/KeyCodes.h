// The keyboard's physical keys as a browser names them (KeyboardEvent.code), translated to the
// PC set-1 key codes the game reads (extended keys at code + 128).
#pragma once

#include <cstdint>
#include <string_view>

// The set-1 code of a KeyboardEvent.code; 0 for keys the game does not track.
uint8_t SetOneCodeOfKey(std::string_view code);
