// Keyboard and mouse from SDL: relative mouse motion in device counts, three buttons, and the
// key state translated to set-1 codes.
#pragma once

#include <array>
#include <cstdint>

#include "seam/InputDevices.h"

class SdlHost;
union SDL_Event;

class SdlInput final : public InputDevices {
  public:
    // Needs SDL's video subsystem running (the window host starts it).
    SdlInput();
    explicit SdlInput(SdlHost& /*window*/) : SdlInput() {}
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    bool AcquireKeyboard() override { return true; }
    bool AcquireMouse() override;
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) override;
    bool ReadMouse(MouseReading& mouse) override;
    // Relative mouse mode keeps the system cursor inside the window already.
    void PinSystemCursor() override {}
    void ReleaseKeyboard() override {}

    // Adds one event's motion and wheel to what the next read reports.
    void Accumulate(const SDL_Event& event);

  private:
    int64_t dx_ = 0;
    int64_t dy_ = 0;
    int64_t dz_ = 0;
};
