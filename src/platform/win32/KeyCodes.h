// Windows' key messages translated to the PC set-1 key codes the game reads (extended keys at
// code + 128). Kept apart from the window so that the tests can check it anywhere.
#pragma once

#include <cstdint>

// The key code of WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN or WM_SYSKEYUP: `virtualKey` is its
// wParam, `keyData` its lParam (scan code in bits 16..23, extended key in bit 24). 0 for a
// message that carries no scan code.
uint8_t SetOneCodeOfKeyMessage(uint32_t virtualKey, uint32_t keyData);
