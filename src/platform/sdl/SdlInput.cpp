// Every event is taken in as SDL queues it, so that a key or a click between two reads is seen
// even when it is over before the game reads its devices.
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/sdl/ScanCodes.h"
#include "platform/sdl/SdlHost.h"

namespace {

// A wheel notch, in the counts a mouse device reports it.
constexpr int64_t WheelNotch = 120;

int SDLCALL WatchEvent(void* input, SDL_Event* event) {
    static_cast<SdlInput*>(input)->Accumulate(*event);
    return 0;
}

// The game's index of an SDL mouse button; MouseFourth + 1 for one the game has none for.
uint8_t GameButtonOf(uint8_t sdlButton) {
    // SDL numbers the middle button 2 and the right 3; the game's are right 1, middle 2.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return MouseLeft;
        case SDL_BUTTON_RIGHT:
            return MouseRight;
        case SDL_BUTTON_MIDDLE:
            return MouseMiddle;
        case SDL_BUTTON_X1:
            return MouseFourth;
        default:
            return MouseFourth + 1;
    }
}

}  // namespace

SdlInput::SdlInput() {
    SDL_AddEventWatch(WatchEvent, this);
}

SdlInput::~SdlInput() {
    SDL_DelEventWatch(WatchEvent, this);
    SDL_SetRelativeMouseMode(SDL_FALSE);
}

void SdlInput::Accumulate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            held_.KeyChanged(SetOneCodeOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            held_.ButtonChanged(GameButtonOf(event.button.button),
                                event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            // SDL takes the pointer's new place in a window that moved or grew under it for
            // motion: while the game rearranges the window, and at the first motion after a
            // window manager has resized it. None of that is the player's.
            if ((window_ != nullptr && window_->Rearranging()) || resized_) {
                resized_ = false;
                break;
            }
            held_.Moved(event.motion.xrel, event.motion.yrel);
            break;
        case SDL_MOUSEWHEEL:
            held_.Wheel(
                (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y) *
                WheelNotch);
            break;
        case SDL_WINDOWEVENT:
            // No release comes for what is held while another window has the focus.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                held_.LetGo();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                resized_ = true;
            break;
        default:
            break;
    }
}

bool SdlInput::AcquireMouse() {
    // Where relative mode is not to be had, motion events still carry relative counts.
    if (!SDL_GetRelativeMouseMode())
        SDL_SetRelativeMouseMode(SDL_TRUE);
    return true;
}
