// Keyboard and mouse from the window's own messages: keys by scan code, relative motion from
// raw input (or from the system cursor where raw input cannot be had), three buttons and the
// wheel. The host gathers them as its messages arrive.
#pragma once

#include <array>
#include <cstdint>

#include "platform/win32/Win32Host.h"
#include "seam/InputDevices.h"

class Win32Input final : public InputDevices {
  public:
    explicit Win32Input(Win32Host& window) : window_(window) {}

    bool AcquireKeyboard() override { return true; }
    bool AcquireMouse() override { return true; }
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) override {
        return window_.ReadKeyboard(keys);
    }
    bool ReadMouse(MouseReading& mouse) override {
        mouse = window_.TakeMouse();
        return true;
    }
    // The host keeps the cursor inside the window while the game plays.
    void PinSystemCursor() override {}
    void ReleaseKeyboard() override {}

  private:
    Win32Host& window_;
};
