/*
 * Reports of three kinds end as relative motion in one held input. Counts pass straight through,
 * while absolute and cursor positions become differences from a remembered place, which Forget
 * makes void.
 */
#include "platform/win32/MouseMotion.h"

namespace {

constexpr int64_t AbsoluteSteps = 65536;  // absolute positions 0..65535 each way

// The screen pixel of an absolute position across `size` pixels.
int64_t PixelOf(int32_t position, int32_t size) {
    return int64_t{position} * size / AbsoluteSteps;
}

}  // namespace

void MouseMotion::Relative(int32_t dx, int32_t dy) {
    input_.Moved(dx, dy);
}

void MouseMotion::Absolute(const AbsolutePosition& position) {
    if (pointed_ && position.Device == last_.Device &&
        position.VirtualDesktop == last_.VirtualDesktop) {
        // Each end is cut to a whole pixel before subtracting, so slow motion loses no fractions:
        // across 1920 pixels, 0 to 20 moves 0 and 20 to 40 moves 1.
        input_.Moved(PixelOf(position.X, position.Width) - PixelOf(last_.X, position.Width),
                     PixelOf(position.Y, position.Height) - PixelOf(last_.Y, position.Height));
    }
    pointed_ = true;
    last_ = position;
}

void MouseMotion::CursorAt(ScreenPoint cursor) {
    if (!cursorPut_)
        return;
    input_.Moved(int64_t{cursor.X} - cursorPlace_.X, int64_t{cursor.Y} - cursorPlace_.Y);
    cursorPlace_ = cursor;
}

void MouseMotion::CursorPutAt(ScreenPoint place) {
    cursorPut_ = true;
    cursorPlace_ = place;
}

void MouseMotion::Wheel(int32_t dz) {
    input_.Wheel(dz);
}

void MouseMotion::Forget() {
    input_.DropMotion();
    pointed_ = false;
    cursorPut_ = false;
}
