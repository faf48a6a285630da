// The keyboard and mouse of the page, as its events left them: the keys held (set-1 codes), the
// buttons held, and the pointer's motion since the last read. The page's host feeds it.
#pragma once

#include <array>
#include <cstdint>

#include "seam/InputDevices.h"

class BrowserInput final : public InputDevices {
  public:
    void KeyChanged(uint8_t code, bool down) { keys_[code] = down ? DownBit : 0; }
    bool KeyHeld(uint8_t code) const { return keys_[code] != 0; }
    // `button` as the game numbers them: 0 left, 1 right, 2 middle.
    void ButtonChanged(uint8_t button, bool down) { buttons_[button] = down ? DownBit : 0; }
    void Moved(int32_t dx, int32_t dy);
    // The page has lost the keyboard and the mouse: what was held is let go, as its release
    // will never be told.
    void LetGo();

    bool AcquireKeyboard() override { return true; }
    bool AcquireMouse() override { return true; }
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) override;
    bool ReadMouse(MouseReading& mouse) override;
    // The pointer is locked to the picture while the game has it.
    void PinSystemCursor() override {}
    void ReleaseKeyboard() override {}

  private:
    std::array<uint8_t, 256> keys_{};
    std::array<uint8_t, 4> buttons_{};
    int64_t dx_ = 0;
    int64_t dy_ = 0;
};
