// Motion is summed from SDL's events between two reads, as a mouse device reports it; keys and
// buttons are read as they stand when the game polls, so a tap between two polls goes unseen.
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/ScanCodes.h"

namespace {

// A wheel notch, in the counts a mouse device reports it.
constexpr int64_t WheelNotch = 120;

int SDLCALL WatchEvent(void* input, SDL_Event* event) {
    static_cast<SdlInput*>(input)->Accumulate(*event);
    return 0;
}

}  // namespace

SdlInput::SdlInput() {
    SDL_AddEventWatch(WatchEvent, this);
}

SdlInput::~SdlInput() {
    SDL_DelEventWatch(WatchEvent, this);
    SDL_SetRelativeMouseMode(SDL_FALSE);
}

// Each sum is held within 32 bits, so a flood of motion saturates instead of wrapping.
void SdlInput::Accumulate(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        dx_ = std::clamp<int64_t>(dx_ + event.motion.xrel, INT32_MIN, INT32_MAX);
        dy_ = std::clamp<int64_t>(dy_ + event.motion.yrel, INT32_MIN, INT32_MAX);
    } else if (event.type == SDL_MOUSEWHEEL) {
        const int64_t notches =
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        dz_ = std::clamp<int64_t>(dz_ + notches * WheelNotch, INT32_MIN, INT32_MAX);
    }
}

bool SdlInput::AcquireMouse() {
    // Where relative mode is not to be had, motion events still carry relative counts.
    if (!SDL_GetRelativeMouseMode())
        SDL_SetRelativeMouseMode(SDL_TRUE);
    return true;
}

bool SdlInput::ReadKeyboard(std::array<uint8_t, 256>& keys) {
    keys.fill(0);
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (state == nullptr)
        return false;
    for (int scancode = 0; scancode < count; ++scancode) {
        if (state[scancode] == 0)
            continue;
        const uint8_t code = SetOneCodeOf(scancode);
        if (code != 0)
            keys[code] = DownBit;
    }
    return true;
}

bool SdlInput::ReadMouse(MouseReading& mouse) {
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    mouse.DX = static_cast<int32_t>(dx_);
    mouse.DY = static_cast<int32_t>(dy_);
    mouse.DZ = static_cast<int32_t>(dz_);
    dx_ = dy_ = dz_ = 0;
    // SDL numbers the middle button 2 and the right 3; the game's are right 1, middle 2.
    mouse.Buttons[MouseLeft] = (buttons & SDL_BUTTON_LMASK) != 0 ? DownBit : 0;
    mouse.Buttons[MouseRight] = (buttons & SDL_BUTTON_RMASK) != 0 ? DownBit : 0;
    mouse.Buttons[MouseMiddle] = (buttons & SDL_BUTTON_MMASK) != 0 ? DownBit : 0;
    mouse.Buttons[MouseFourth] = (buttons & SDL_BUTTON_X1MASK) != 0 ? DownBit : 0;
    return true;
}
