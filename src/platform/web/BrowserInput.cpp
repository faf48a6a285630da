#include "platform/web/BrowserInput.h"

#include <algorithm>

namespace {

// A motion as a device count; the counts between two reads never come near the bounds.
int32_t Count(int64_t motion) {
    return static_cast<int32_t>(std::clamp<int64_t>(motion, INT32_MIN, INT32_MAX));
}

}  // namespace

void BrowserInput::Moved(int32_t dx, int32_t dy) {
    dx_ += dx;
    dy_ += dy;
}

void BrowserInput::LetGo() {
    keys_.fill(0);
    buttons_.fill(0);
}

bool BrowserInput::ReadKeyboard(std::array<uint8_t, 256>& keys) {
    keys = keys_;
    return true;
}

bool BrowserInput::ReadMouse(MouseReading& mouse) {
    mouse.DX = Count(dx_);
    mouse.DY = Count(dy_);
    mouse.DZ = 0;
    mouse.Buttons = buttons_;
    dx_ = 0;
    dy_ = 0;
    return true;
}
