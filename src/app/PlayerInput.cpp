/*
 * Passes device readings on to the game with what was held at an interruption zeroed. Interrupt
 * sets a flag for each held key or button, and later readings clear it once that key or button
 * reads up.
 */
#include "app/PlayerInput.h"
#include "seam/Keys.h"

#include <cstddef>

namespace {

// A reading of held keys or buttons with those still held since the interruption taken out;
// each one let go is free again from then on.
template <std::size_t N>
void LeaveOutHeld(std::array<uint8_t, N>& states, std::array<bool, N>& held) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!held[i])
            continue;
        if (states[i] == 0)
            held[i] = false;
        else
            states[i] = 0;
    }
}

}  // namespace

void PlayerInput::Interrupt() {
    std::array<uint8_t, 256> keys{};
    // Flags from an earlier interruption stay set, and a failed reading leaves them as they were.
    if (devices_.ReadKeyboard(keys)) {
        for (std::size_t code = 0; code < keys.size(); ++code)
            heldKeys_[code] = heldKeys_[code] || keys[code] != 0;
    }
    MouseReading mouse;
    if (devices_.ReadMouse(mouse)) {
        for (std::size_t b = 0; b < mouse.Buttons.size(); ++b)
            heldButtons_[b] = heldButtons_[b] || mouse.Buttons[b] != 0;
    }
}

void PlayerInput::Resume() {
    MouseReading dropped;
    // Bypasses LeaveOutHeld, so the held flags stay as they are.
    devices_.ReadMouse(dropped);
}

bool PlayerInput::AltHeld() {
    std::array<uint8_t, 256> keys{};
    if (!devices_.ReadKeyboard(keys))
        return false;
    // Taken before LeaveOutHeld zeroes the array, so an Alt held since the interruption still
    // counts here.
    const bool held = keys[KeyLeftAlt] != 0 || keys[KeyRightAlt] != 0;
    LeaveOutHeld(keys, heldKeys_);
    return held;
}

bool PlayerInput::ReadKeyboard(std::array<uint8_t, 256>& keys) {
    if (!devices_.ReadKeyboard(keys))
        return false;
    keys[KeyP] = 0;
    keys[KeyPause] = 0;
    LeaveOutHeld(keys, heldKeys_);
    return true;
}

bool PlayerInput::ReadMouse(MouseReading& mouse) {
    if (!devices_.ReadMouse(mouse))
        return false;
    LeaveOutHeld(mouse.Buttons, heldButtons_);
    return true;
}
