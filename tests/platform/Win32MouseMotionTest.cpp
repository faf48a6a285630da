// The Windows mouse's reports turned into the relative counts the game reads: a mouse's counts
// as they come, an absolute pointer's positions as the screen pixels it crossed, and the system
// cursor's way from where it was put.
#include "platform/win32/MouseMotion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr int32_t Last = 65535;  // the far edge of an absolute pointer's space

AbsolutePosition At(int32_t x, int32_t y, int32_t width = 1920, int32_t height = 1080,
                    bool virtualDesktop = false, uintptr_t device = 1) {
    AbsolutePosition position;
    position.Device = device;
    position.VirtualDesktop = virtualDesktop;
    position.X = x;
    position.Y = y;
    position.Width = width;
    position.Height = height;
    return position;
}

// The motion and the wheel the game reads next, and no buttons.
MouseReading Take(HeldInput& held) {
    MouseReading reading;
    held.ReadMouse(reading);
    EXPECT_EQ(reading.Buttons, (std::array<uint8_t, 4>{}));
    return reading;
}

}  // namespace

TEST(Win32MouseMotion, AnAbsolutePointerMovesByTheScreenPixelsItCrosses) {
    struct Case {
        const char* what;
        std::vector<AbsolutePosition> positions;
        int32_t dx, dy;
    };
    const Case cases[] = {
        {"its first position moves nothing", {At(30000, 40000)}, 0, 0},
        {"corner to corner of the screen", {At(0, 0), At(Last, Last)}, 1919, 1079},
        {"back again", {At(Last, Last), At(0, 0)}, -1919, -1079},
        {"half the screen", {At(0, 0), At(32768, 32768)}, 960, 540},
        {"less than a pixel", {At(0, 0), At(30, 30)}, 0, 0},
        {"across the virtual desktop of two screens",
         {At(0, 0, 3840, 1080, true), At(Last, 0, 3840, 1080, true)},
         3839,
         0},
        {"the screen is resized under a pointer that stays",
         {At(32768, 32768, 1920, 1080), At(32768, 32768, 1280, 720)},
         0,
         0},
        {"another pointer starts where it is, not where the first one was",
         {At(0, 0), At(Last, Last, 1920, 1080, false, 2)},
         0,
         0},
        {"a pointer moving to the other space starts afresh there",
         {At(0, 0), At(Last, Last, 3840, 1080, true)},
         0,
         0},
    };
    for (const Case& c : cases) {
        HeldInput held;
        MouseMotion motion(held);
        for (const AbsolutePosition& position : c.positions)
            motion.Absolute(position);
        const MouseReading reading = Take(held);
        EXPECT_EQ(reading.DX, c.dx) << c.what;
        EXPECT_EQ(reading.DY, c.dy) << c.what;
    }
}

TEST(Win32MouseMotion, SmallStepsAddUpToTheWholeWayWithoutDrift) {
    HeldInput held;
    MouseMotion motion(held);
    int64_t dx = 0, dy = 0;
    for (int32_t x = 0; x <= Last; x += 7) {
        motion.Absolute(At(x, Last - x));
        const MouseReading reading = Take(held);
        dx += reading.DX;
        dy += reading.DY;
    }
    const int32_t end = Last / 7 * 7;
    EXPECT_EQ(dx, int64_t{end} * 1920 / 65536);
    EXPECT_EQ(dy, int64_t{Last - end} * 1080 / 65536 - 1079);
}

TEST(Win32MouseMotion, AfterTheFocusComesBackNothingJumps) {
    HeldInput held;
    MouseMotion motion(held);
    motion.Absolute(At(0, 0));
    motion.Relative(5, 5);
    motion.CursorPutAt(ScreenPoint{400, 300});
    motion.Forget();
    EXPECT_EQ(Take(held).DX, 0) << "what came before the focus was lost";
    motion.Absolute(At(Last, Last));
    motion.CursorAt(ScreenPoint{700, 500});
    const MouseReading reading = Take(held);
    EXPECT_EQ(reading.DX, 0);
    EXPECT_EQ(reading.DY, 0);
    motion.Absolute(At(0, Last));
    EXPECT_EQ(Take(held).DX, -1919) << "and from the next position on it moves";
}

TEST(Win32MouseMotion, RelativeCountsComeAsTheyAreAndSaturate) {
    HeldInput held;
    MouseMotion motion(held);
    motion.Relative(3, -4);
    motion.Relative(10, 1);
    motion.Wheel(-120);
    MouseReading reading = Take(held);
    EXPECT_EQ(reading.DX, 13);
    EXPECT_EQ(reading.DY, -3);
    EXPECT_EQ(reading.DZ, -120);
    EXPECT_EQ(Take(held).DX, 0) << "each count is taken once";
    for (int i = 0; i < 3; ++i)
        motion.Relative(INT32_MAX, INT32_MIN);
    reading = Take(held);
    EXPECT_EQ(reading.DX, INT32_MAX);
    EXPECT_EQ(reading.DY, INT32_MIN);
}

// Without raw input the cursor is put in the middle of the window after every reading, and
// the way it went from there is the motion.
TEST(Win32MouseMotion, WithoutRawInputTheCursorsWayIsTheMotion) {
    HeldInput held;
    MouseMotion motion(held);
    motion.CursorAt(ScreenPoint{500, 200});
    EXPECT_EQ(Take(held).DX, 0) << "a cursor never put anywhere has come from nowhere";
    motion.CursorPutAt(ScreenPoint{400, 300});
    motion.CursorAt(ScreenPoint{410, 295});
    MouseReading reading = Take(held);
    EXPECT_EQ(reading.DX, 10);
    EXPECT_EQ(reading.DY, -5);
    // Not put back (the system refused): the next way is measured from where it was found.
    motion.CursorAt(ScreenPoint{412, 295});
    EXPECT_EQ(Take(held).DX, 2);
    motion.CursorPutAt(ScreenPoint{400, 300});
    motion.CursorAt(ScreenPoint{400, 300});
    reading = Take(held);
    EXPECT_EQ(reading.DX, 0);
    EXPECT_EQ(reading.DY, 0);
}
