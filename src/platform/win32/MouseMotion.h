// What Windows reports of the mouse, turned into the relative counts the game reads, one count
// one view pixel. A mouse reports counts through raw input, taken as they are. A tablet, a pen,
// a remote desktop or a virtual machine reports instead where it points, from 0 to 65535 across
// the screen or the whole virtual desktop: a count of its own is a 65536th of that, so its
// motion is taken in the screen pixels it went by, the worth of a mouse's count on the desktop.
// Without raw input, the system cursor tells the motion: how far it went from where it was last
// put. Kept apart from the window so that the tests can check it anywhere.
#pragma once

#include <cstdint>

#include "seam/HeldInput.h"

struct ScreenPoint {
    int32_t X = 0;  // screen pixels
    int32_t Y = 0;
};

// Where an absolute pointer points: X and Y from 0 to 65535 across Width x Height screen
// pixels, those of the primary screen or, with VirtualDesktop, of the whole virtual desktop.
struct AbsolutePosition {
    uintptr_t Device = 0;  // each pointer points on its own
    bool VirtualDesktop = false;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
};

// Adds the motion and the wheel it works out to the held input it feeds.
class MouseMotion {
  public:
    explicit MouseMotion(HeldInput& input) : input_(input) {}

    void Relative(int32_t dx, int32_t dy);
    // Moves by the pixels from the pointer's last position, measured across today's size of its
    // space; the first position after Forget, or from another pointer or space, only says
    // where it is.
    void Absolute(const AbsolutePosition& position);
    // Moves by the way from where the cursor was last put to `cursor`; nothing when it has not
    // been put anywhere since Forget.
    void CursorAt(ScreenPoint cursor);
    void CursorPutAt(ScreenPoint place);
    void Wheel(int32_t dz);

    // Drops the motion not yet read and every place known: after a lost focus they tell nothing.
    void Forget();

  private:
    HeldInput& input_;
    bool pointed_ = false;  // whether last_ holds an absolute position
    AbsolutePosition last_;
    bool cursorPut_ = false;  // whether cursorPlace_ is where the cursor was put
    ScreenPoint cursorPlace_;
};
