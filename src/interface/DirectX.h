// The input devices: the key and mouse tables filled from the InputDevices seam each tick.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"
#include "seam/InputDevices.h"

struct Game;

struct DirectXState {
    // Held keys by set-1 code (extended keys at code + 128); only 1..211 are ever written.
    std::array<bool, 212> Keys{};
    std::array<bool, 212> PrevKeys{};
    std::array<uint8_t, 256> KeyboardBuffer{};  // the keyboard's last reading, non-zero is down
    MouseReading MouseState;                    // the mouse's last reading

    bool KeyboardAcquired = false;  // false: acquire again before the next read
};

// Acquires both devices, then pins the system cursor; run once at start-up.
void InitInput(Game& g);
// Updates the mouse tables and moves the software cursor, unless the middle button is held.
void PollMouse(Game& g);
void PollKeyboard(Game& g);
void PinSystemCursor(Game& g);
// Releases the keyboard; the mouse is left until the end of the process.
void ReleaseInput(Game& g);
