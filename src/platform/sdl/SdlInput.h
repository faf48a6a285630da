// Keyboard and mouse from SDL's events: relative mouse motion in device counts, the wheel, four
// buttons and the keys by set-1 code, kept in the held input that every platform keeps.
#pragma once

#include <array>
#include <cstdint>

#include "seam/HeldInput.h"
#include "seam/InputDevices.h"

class SdlHost;
union SDL_Event;

class SdlInput final : public InputDevices {
  public:
    // Needs SDL's video subsystem running (the window host starts it).
    SdlInput();
    explicit SdlInput(SdlHost& window) : SdlInput() { window_ = &window; }
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    bool AcquireKeyboard() override { return true; }
    bool AcquireMouse() override;
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) override { return held_.ReadKeyboard(keys); }
    bool ReadMouse(MouseReading& mouse) override { return held_.ReadMouse(mouse); }
    // Relative mouse mode keeps the system cursor inside the window already.
    void PinSystemCursor() override {}
    void ReleaseKeyboard() override {}

    // Takes in one of SDL's events, as it is queued: a key, a button, motion, the wheel, or
    // the window's focus lost.
    void Accumulate(const SDL_Event& event);

  private:
    HeldInput held_;
    const SdlHost* window_ = nullptr;
    bool resized_ = false;  // since the last motion
};
