/*
 * Checks how polling turns raw device readings into the game's current and previous key and button
 * tables, its mouse motion and its cursor. Readings are set on the fake devices, a poll is run,
 * and the Game fields are compared. The previous tables hold the state of the poll before, so a
 * press or a release shows only as a difference between two polls. Failed reads and a game without
 * devices are covered too.
 */
#include "interface/DirectX.h"

#include <gtest/gtest.h>

#include <memory>

#include "interface/FakeInputDevices.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {
// The fake must be attached before InitInput, which already acquires both devices and pins the
// cursor. Acquire and pin counts therefore start at 1 in each test.
struct InputFixture : ::testing::Test {
    std::unique_ptr<Game> g = std::make_unique<Game>();
    FakeInputDevices devices;

    void SetUp() override {
        g->Devices = &devices;
        InitInput(*g);
    }
};
}  // namespace

TEST_F(InputFixture, StartUpAcquiresBothDevicesAndPinsTheCursor) {
    EXPECT_EQ(devices.KeyboardAcquires, 1);
    EXPECT_EQ(devices.MouseAcquires, 1);
    EXPECT_EQ(devices.Pins, 1);
}

TEST_F(InputFixture, MouseMotionMovesTheCursorUnlessTheMiddleButtonIsHeld) {
    devices.Mouse.DX = 10;
    devices.Mouse.DY = -4;
    PollMouse(*g);
    EXPECT_EQ(g->MouseDX, 10.0f);
    EXPECT_EQ(g->MouseDY, -4.0f);
    EXPECT_EQ(g->CursorX, 10.0f);
    EXPECT_EQ(g->CursorY, -4.0f);

    // With the middle button held the motion is still reported, 7 and 3, but the cursor stays at
    // 10, -4. The negative value also shows that the poll itself does not clamp the cursor to the
    // view.
    devices.Mouse.Buttons[MouseMiddle] = DownBit;
    devices.Mouse.DX = 7;
    devices.Mouse.DY = 3;
    PollMouse(*g);
    EXPECT_TRUE(g->MouseButtons[MouseMiddle]);
    EXPECT_EQ(g->MouseDX, 7.0f);
    EXPECT_EQ(g->MouseDY, 3.0f);
    EXPECT_EQ(g->CursorX, 10.0f);
    EXPECT_EQ(g->CursorY, -4.0f);

    // The system cursor is put back after every poll, and the mouse is acquired on every poll.
    EXPECT_EQ(devices.Pins, 3);
    EXPECT_EQ(devices.MouseAcquires, 3);
}

TEST_F(InputFixture, ButtonsKeepTheirPreviousState) {
    devices.Mouse.Buttons = {DownBit, 0, 0, DownBit};
    PollMouse(*g);
    EXPECT_TRUE(g->MouseButtons[MouseLeft]);
    EXPECT_FALSE(g->PrevMouseButtons[MouseLeft]);
    EXPECT_FALSE(g->MouseButtons[MouseRight]);
    PollMouse(*g);
    EXPECT_TRUE(g->MouseButtons[MouseLeft]);
    EXPECT_TRUE(g->PrevMouseButtons[MouseLeft]);
    devices.Mouse.Buttons[MouseLeft] = 0;
    PollMouse(*g);
    EXPECT_FALSE(g->MouseButtons[MouseLeft]);
    EXPECT_TRUE(g->PrevMouseButtons[MouseLeft]);
}

TEST_F(InputFixture, KeysHeldPressedAndReleasedAcrossPolls) {
    devices.Keys[KeyA] = DownBit;
    PollKeyboard(*g);
    EXPECT_TRUE(g->Keys[KeyA]);
    EXPECT_FALSE(g->PrevKeys[KeyA]);
    PollKeyboard(*g);
    EXPECT_TRUE(g->Keys[KeyA]);
    EXPECT_TRUE(g->PrevKeys[KeyA]);
    devices.Keys[KeyA] = 0;
    PollKeyboard(*g);
    EXPECT_FALSE(g->Keys[KeyA]);
    EXPECT_TRUE(g->PrevKeys[KeyA]);
    // The keyboard is acquired once, not on every poll.
    EXPECT_EQ(devices.KeyboardAcquires, 1);
}

TEST_F(InputFixture, OnlyCodesOneTo211AreTracked) {
    devices.Keys.fill(DownBit);
    PollKeyboard(*g);
    // The second poll matters for entry 0: had the first one stored it as held, it would now turn
    // up in PrevKeys.
    PollKeyboard(*g);
    EXPECT_FALSE(g->Keys[0]);
    EXPECT_FALSE(g->PrevKeys[0]);
    EXPECT_TRUE(g->Keys[1]);
    EXPECT_TRUE(g->Keys[211]);
    EXPECT_EQ(g->Keys.size(), 212u);
}

TEST_F(InputFixture, UnreadableKeyboardKeepsItsKeysAndIsTriedAgain) {
    devices.Keys[KeySpace] = DownBit;
    PollKeyboard(*g);
    devices.KeyboardWorks = false;
    devices.Keys[KeySpace] = 0;
    devices.Keys[KeyEnter] = DownBit;
    PollKeyboard(*g);
    // Held as before: not pressed a second time, not released.
    EXPECT_TRUE(g->Keys[KeySpace]);
    EXPECT_TRUE(g->PrevKeys[KeySpace]);
    EXPECT_FALSE(g->Keys[KeyEnter]);
    EXPECT_EQ(g->KeyboardBuffer[KeySpace], DownBit);
    // The fake fills the array with 0xEE when a read fails, so a 0 here shows that none of that
    // reached the kept buffer.
    EXPECT_EQ(g->KeyboardBuffer[100], 0);

    const int acquires = devices.KeyboardAcquires;
    devices.KeyboardWorks = true;
    PollKeyboard(*g);
    EXPECT_EQ(devices.KeyboardAcquires, acquires + 1);
    EXPECT_FALSE(g->Keys[KeySpace]);
    EXPECT_TRUE(g->PrevKeys[KeySpace]);
    EXPECT_TRUE(g->Keys[KeyEnter]);
}

TEST_F(InputFixture, UnreadableMouseKeepsItsButtonsAndReportsNoMotion) {
    devices.Mouse.DX = 5;
    devices.Mouse.Buttons[MouseRight] = DownBit;
    PollMouse(*g);
    devices.MouseWorks = false;
    PollMouse(*g);
    EXPECT_TRUE(g->MouseButtons[MouseRight]);
    EXPECT_TRUE(g->PrevMouseButtons[MouseRight]);  // held, not pressed again
    // The failed read leaves 999 in the fake's DX. The poll must report 0 instead, leave the
    // cursor at 5 and keep the last good reading in MouseState.
    EXPECT_EQ(g->MouseDX, 0.0f);
    EXPECT_EQ(g->CursorX, 5.0f);
    EXPECT_EQ(g->MouseState.DX, 5);
    EXPECT_EQ(devices.Pins, 3);

    devices.MouseWorks = true;
    devices.Mouse.Buttons[MouseRight] = 0;
    PollMouse(*g);
    EXPECT_FALSE(g->MouseButtons[MouseRight]);
    // The fake still reports a motion of 5, so the first good poll takes the cursor from 5 to 10.
    EXPECT_EQ(g->CursorX, 10.0f);
}

TEST_F(InputFixture, ReleaseLetsGoOfTheKeyboard) {
    ReleaseInput(*g);
    EXPECT_EQ(devices.Releases, 1);
}

TEST(Input, NoDevicesLeavesTheTablesAlone) {
    auto g = std::make_unique<Game>();
    InitInput(*g);
    g->Keys[5] = true;
    PollMouse(*g);
    PollKeyboard(*g);
    EXPECT_TRUE(g->Keys[5]);
    // Even without devices the poll copies the current keys to the previous ones, so the key
    // counts as held rather than newly pressed.
    EXPECT_TRUE(g->PrevKeys[5]);
    EXPECT_EQ(g->CursorX, 0.0f);
}
