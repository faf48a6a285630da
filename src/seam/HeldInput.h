// The keyboard and the mouse as their events leave them between two reads: the keys and buttons
// held, and the motion and the wheel since the last read. Every platform's input and every
// scripted player keeps its state in one, fed by its own events, and the game reads it once a
// tick. A key or button that goes down and up between two reads is read down once and up the
// time after, so that no press is lost however short; a record of what the game read then
// holds the press as a tick of its own.
#pragma once

#include <array>
#include <cstdint>

#include "seam/InputDevices.h"

class HeldInput final : public InputDevices {
  public:
    // `code` is a set-1 key code; 0 (a key the game does not track) changes nothing.
    void KeyChanged(uint8_t code, bool down);
    // `button` by MouseButtonIndex; others change nothing.
    void ButtonChanged(uint8_t button, bool down);
    // Each sum is held within 32 bits, so that a flood of motion saturates instead of wrapping.
    void Moved(int64_t dx, int64_t dy);
    void Wheel(int64_t dz);
    // The motion and the wheel not yet read count for nothing.
    void DropMotion();
    // Every key and button is let go, presses not yet read included: the device is lost (the
    // window's focus went elsewhere), and their releases will never be told.
    void LetGo();
    // Down now, as the events have told.
    bool KeyHeld(uint8_t code) const { return keys_[code].Down; }
    bool AnyButtonHeld() const;

    bool AcquireKeyboard() override { return true; }
    bool AcquireMouse() override { return true; }
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) override;
    bool ReadMouse(MouseReading& mouse) override;
    void PinSystemCursor() override {}
    void ReleaseKeyboard() override {}

  private:
    struct Held {
        bool Down = false;
        bool Pressed = false;  // went down since the last read
    };

    std::array<Held, 256> keys_{};
    std::array<Held, 4> buttons_{};
    int64_t dx_ = 0;
    int64_t dy_ = 0;
    int64_t dz_ = 0;
};
