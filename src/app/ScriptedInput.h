// Keyboard and mouse played from an input script, tick by tick.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "app/InputScript.h"
#include "seam/HeldInput.h"
#include "seam/InputDevices.h"

class ScriptedInput final : public InputDevices {
  public:
    // `tick` is the game's tick counter (Game::Tick), which RunTick advances before anything in
    // the tick reads the devices: during tick n it reads n, so each poll knows its tick without
    // counting polls. Both must outlive this object.
    ScriptedInput(const InputScript& script, const int32_t& tick);

    bool AcquireKeyboard() override { return true; }
    bool AcquireMouse() override { return true; }
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) override;
    bool ReadMouse(MouseReading& mouse) override;
    void PinSystemCursor() override {}
    void ReleaseKeyboard() override {}

  private:
    // Plays every event up to and including the current tick. Motion waits for the next mouse
    // read, so a tick whose mouse is not read passes its motion on rather than losing it, and a
    // second read within one tick reports no motion, as a real mouse would. A key or button that
    // goes down and up within one tick is a quick tap, read down in that tick and up in the next,
    // as every platform reads one.
    void CatchUp();

    const InputScript& script_;
    const int32_t& tick_;
    size_t next_ = 0;
    HeldInput held_;
};
