// Keyboard and mouse for tests: readings are set by the test, failures can be switched on.
#pragma once

#include <array>
#include <functional>

#include "seam/InputDevices.h"

class FakeInputDevices final : public InputDevices {
  public:
    std::array<uint8_t, 256> Keys{};
    MouseReading Mouse;
    bool KeyboardWorks = true;
    bool MouseWorks = true;
    int KeyboardAcquires = 0;
    int MouseAcquires = 0;
    int KeyboardReads = 0;
    int Pins = 0;
    int Releases = 0;
    std::function<void()> OnReadKeyboard;  // runs inside the keyboard read

    bool AcquireKeyboard() override {
        ++KeyboardAcquires;
        return KeyboardWorks;
    }
    bool AcquireMouse() override {
        ++MouseAcquires;
        return MouseWorks;
    }
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) override {
        ++KeyboardReads;
        if (OnReadKeyboard)
            OnReadKeyboard();
        if (!KeyboardWorks) {
            keys.fill(0xEE);  // a failing device may leave rubbish behind
            return false;
        }
        keys = Keys;
        return true;
    }
    bool ReadMouse(MouseReading& mouse) override {
        if (!MouseWorks) {
            mouse.DX = 999;
            return false;
        }
        mouse = Mouse;
        return true;
    }
    void PinSystemCursor() override { ++Pins; }
    void ReleaseKeyboard() override { ++Releases; }
};
