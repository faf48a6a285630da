// The player's keyboard and mouse as the game gets them in the window. P and Pause belong to the
// runner (they pause the game), so the game never sees them; the game's key map has no use for
// either. And play that was interrupted (the window lost its focus, or a replay was taken over)
// must not carry on with what was held then: those keys and buttons count as released until
// they are let go.
#pragma once

#include <array>
#include <cstdint>

#include "seam/InputDevices.h"

class PlayerInput final : public InputDevices {
  public:
    // `devices` are the platform's; they must outlive this.
    explicit PlayerInput(InputDevices& devices) : devices_(devices) {}

    // Whatever is held now counts as released until it is let go.
    void Interrupt();
    // Play goes on after a pause: the motion made during it is not the game's.
    void Resume();
    // Either Alt key is down now. (What this reading finds let go is free again, as after any
    // reading.)
    bool AltHeld();

    bool AcquireKeyboard() override { return devices_.AcquireKeyboard(); }
    bool AcquireMouse() override { return devices_.AcquireMouse(); }
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) override;
    bool ReadMouse(MouseReading& mouse) override;
    void PinSystemCursor() override { devices_.PinSystemCursor(); }
    void ReleaseKeyboard() override { devices_.ReleaseKeyboard(); }

  private:
    InputDevices& devices_;
    std::array<bool, 256> heldKeys_{};  // held at the interruption, not let go since
    std::array<bool, 4> heldButtons_{};
};
