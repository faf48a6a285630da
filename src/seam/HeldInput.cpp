/*
 * Keeps held state and unread changes apart: events set Down and latch Pressed, and a read reports
 * a key or button as down if either is set, then clears only the latch. Motion adds up in 64-bit
 * sums until ReadMouse copies and zeroes them.
 */
#include "seam/HeldInput.h"

#include <algorithm>

namespace {

// Only a change from up to down sets the latch, so repeated downs of a held key do not set it
// again. Down then up between reads leaves isDown false and pressed true.
void Change(bool down, bool& isDown, bool& pressed) {
    if (down && !isDown)
        pressed = true;
    isDown = down;
}

// A sum of motion, saturating rather than wrapping when a flood of it comes between two reads.
void Add(int64_t& sum, int64_t motion) {
    sum = std::clamp<int64_t>(sum + motion, INT32_MIN, INT32_MAX);
}

}  // namespace

void HeldInput::KeyChanged(uint8_t code, bool down) {
    if (code != 0)
        Change(down, keys_[code].Down, keys_[code].Pressed);
}

void HeldInput::ButtonChanged(uint8_t button, bool down) {
    if (button < buttons_.size())
        Change(down, buttons_[button].Down, buttons_[button].Pressed);
}

void HeldInput::Moved(int64_t dx, int64_t dy) {
    Add(dx_, dx);
    Add(dy_, dy);
}

void HeldInput::Wheel(int64_t dz) {
    Add(dz_, dz);
}

void HeldInput::DropMotion() {
    dx_ = dy_ = dz_ = 0;
}

void HeldInput::LetGo() {
    keys_.fill(Held{});
    buttons_.fill(Held{});
}

bool HeldInput::AnyButtonHeld() const {
    // Looks at Down alone, so a click already released but not yet read does not count here,
    // though ReadMouse will still report it.
    return std::any_of(buttons_.begin(), buttons_.end(), [](const Held& b) { return b.Down; });
}

bool HeldInput::ReadKeyboard(std::array<uint8_t, 256>& keys) {
    for (size_t code = 0; code < keys.size(); ++code) {
        Held& key = keys_[code];
        keys[code] = key.Down || key.Pressed ? DownBit : 0;
        key.Pressed = false;
    }
    return true;
}

bool HeldInput::ReadMouse(MouseReading& mouse) {
    // The casts lose nothing, because Add keeps each sum within 32 bits.
    mouse.DX = static_cast<int32_t>(dx_);
    mouse.DY = static_cast<int32_t>(dy_);
    mouse.DZ = static_cast<int32_t>(dz_);
    DropMotion();
    for (size_t b = 0; b < buttons_.size(); ++b) {
        Held& button = buttons_[b];
        mouse.Buttons[b] = button.Down || button.Pressed ? DownBit : 0;
        button.Pressed = false;
    }
    return true;
}
