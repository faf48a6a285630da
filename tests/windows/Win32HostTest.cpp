// The Windows window's mouse when raw input cannot be had: the system cursor's way from the
// middle of the window is the motion, and the cursor goes back there after every reading. It
// needs a display: without one the window cannot open and the tests are skipped
// (check-windows.sh runs them again under Xvfb).
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "platform/WindowOptions.h"
#include "platform/win32/Win32Host.h"
#include "raster/PixelCanvas.h"

namespace {

POINT CursorPosition() {
    POINT cursor{};
    GetCursorPos(&cursor);
    return cursor;
}

// A window playing, the cursor hidden and kept inside it, its motion told by the cursor.
struct CursorWindow : testing::Test {
    std::unique_ptr<PixelCanvas> canvas = std::make_unique<PixelCanvas>();
    std::unique_ptr<Win32Host> host;

    void SetUp() override {
        host = std::make_unique<Win32Host>(WindowOptions{}, *canvas, MouseMotionSource::Cursor);
        if (!host->Ok())
            GTEST_SKIP() << "no window: " << host->Error();
        host->ShowSystemCursor(false);
        for (int wait = 0; wait < 200 && !host->Focused(); ++wait) {
            host->WaitForEventOrTimeout(10);
            host->ProcessEvents();
        }
        ASSERT_TRUE(host->Focused());
        host->ProcessEvents();
        host->TakeMouse();  // puts the cursor in the middle
    }
};

TEST_F(CursorWindow, TheCursorsWayIsTheMotionAndItGoesBackToTheMiddle) {
    EXPECT_EQ(host->MotionSource(), MouseMotionSource::Cursor);
    const POINT middle = CursorPosition();
    SetCursorPos(middle.x + 12, middle.y - 7);
    host->ProcessEvents();
    MouseReading reading = host->TakeMouse();
    EXPECT_EQ(reading.DX, 12);
    EXPECT_EQ(reading.DY, -7);
    EXPECT_EQ(CursorPosition().x, middle.x);
    EXPECT_EQ(CursorPosition().y, middle.y);
    reading = host->TakeMouse();
    EXPECT_EQ(reading.DX, 0) << "a cursor put back has not moved by itself";
    EXPECT_EQ(reading.DY, 0);
}

TEST_F(CursorWindow, ACursorLeftFreeIsNotMeasuredNorMoved) {
    // Paused, the cursor is shown and goes where the player takes it.
    host->ShowSystemCursor(true);
    const POINT free{CursorPosition().x + 30, CursorPosition().y + 20};
    SetCursorPos(free.x, free.y);
    host->ProcessEvents();
    EXPECT_EQ(host->TakeMouse().DX, 0);
    EXPECT_EQ(CursorPosition().x, free.x);
    EXPECT_EQ(CursorPosition().y, free.y);
    // Playing again, the game goes on from where its cursor was, with no jump.
    host->ShowSystemCursor(false);
    host->ProcessEvents();
    const MouseReading reading = host->TakeMouse();
    EXPECT_EQ(reading.DX, 0);
    EXPECT_EQ(reading.DY, 0);
}

}  // namespace
