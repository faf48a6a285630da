#include "platform/win32/MouseMotion.h"

#include <algorithm>

namespace {

constexpr int64_t AbsoluteSteps = 65536;  // absolute positions 0..65535 each way

// The screen pixel of an absolute position across `size` pixels.
int64_t PixelOf(int32_t position, int32_t size) {
    return int64_t{position} * size / AbsoluteSteps;
}

// A sum of motion, saturating rather than wrapping when a flood of it comes between two reads.
void Add(int64_t& sum, int64_t motion) {
    sum = std::clamp<int64_t>(sum + motion, INT32_MIN, INT32_MAX);
}

}  // namespace

void MouseMotion::Relative(int32_t dx, int32_t dy) {
    Add(dx_, dx);
    Add(dy_, dy);
}

void MouseMotion::Absolute(const AbsolutePosition& position) {
    if (pointed_ && position.Device == last_.Device &&
        position.VirtualDesktop == last_.VirtualDesktop) {
        Add(dx_, PixelOf(position.X, position.Width) - PixelOf(last_.X, position.Width));
        Add(dy_, PixelOf(position.Y, position.Height) - PixelOf(last_.Y, position.Height));
    }
    pointed_ = true;
    last_ = position;
}

void MouseMotion::CursorAt(ScreenPoint cursor) {
    if (!cursorPut_)
        return;
    Add(dx_, int64_t{cursor.X} - cursorPlace_.X);
    Add(dy_, int64_t{cursor.Y} - cursorPlace_.Y);
    cursorPlace_ = cursor;
}

void MouseMotion::CursorPutAt(ScreenPoint place) {
    cursorPut_ = true;
    cursorPlace_ = place;
}

void MouseMotion::Wheel(int32_t dz) {
    Add(dz_, dz);
}

MouseReading MouseMotion::Take() {
    MouseReading reading;
    reading.DX = static_cast<int32_t>(dx_);
    reading.DY = static_cast<int32_t>(dy_);
    reading.DZ = static_cast<int32_t>(dz_);
    dx_ = dy_ = dz_ = 0;
    return reading;
}

void MouseMotion::Forget() {
    dx_ = dy_ = dz_ = 0;
    pointed_ = false;
    cursorPut_ = false;
}
