// What the game asks of the keyboard and the mouse. Key codes are PC set-1 scan codes
// (seam/Keys.h names them).
#pragma once

#include <array>
#include <cstdint>

// A key or button that is down reads as this bit, one that is up as 0; the game takes any
// non-zero state as down.
constexpr uint8_t DownBit = 0x80;

// Indices of MouseReading.Buttons and of the game's MouseButtons.
enum MouseButtonIndex : uint8_t {
    MouseLeft = 0,
    MouseRight = 1,
    MouseMiddle = 2,
    MouseFourth = 3,  // read, but no part of the game
};

struct MouseReading {
    int32_t DX = 0;                    // counts since the previous read, right positive
    int32_t DY = 0;                    // counts since the previous read, down positive
    int32_t DZ = 0;                    // wheel
    std::array<uint8_t, 4> Buttons{};  // by MouseButtonIndex; non-zero is down
};

class InputDevices {
  public:
    virtual ~InputDevices() = default;

    // Each returns false when the device cannot be opened, acquired or read just now.
    virtual bool AcquireKeyboard() = 0;
    virtual bool AcquireMouse() = 0;
    virtual bool ReadKeyboard(std::array<uint8_t, 256>& keys) = 0;
    virtual bool ReadMouse(MouseReading& mouse) = 0;
    // Keeps the system cursor from reaching a screen edge or leaving the window.
    virtual void PinSystemCursor() = 0;
    virtual void ReleaseKeyboard() = 0;
};

// No keyboard, no mouse: every read succeeds and reports nothing.
class NoInputDevices final : public InputDevices {
  public:
    bool AcquireKeyboard() override { return true; }
    bool AcquireMouse() override { return true; }
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) override {
        keys.fill(0);
        return true;
    }
    bool ReadMouse(MouseReading& mouse) override {
        mouse = MouseReading{};
        return true;
    }
    void PinSystemCursor() override {}
    void ReleaseKeyboard() override {}
};
