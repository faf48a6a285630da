/*
 * Checks that a script of key, button and mouse lines comes back as device readings on the ticks
 * it names. Parse makes the script, and ScriptedInput plays it against a tick counter owned by the
 * test, so a test moves time by changing its own variable before it polls. Two tests poll the
 * devices directly; the last hands them to a Game and lets RunTick do the polling.
 */
#include "app/ScriptedInput.h"

#include <gtest/gtest.h>

#include <memory>

#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

// A script that does not parse marks the test as failed but does not stop it.
InputScript Parse(const std::string& text) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(ParseInputScript(text, "test", script, error)) << error;
    return script;
}

TEST(ScriptedInput, KeysAndButtonsStayHeldUntilUpAndMotionLastsOneTick) {
    const InputScript script = Parse(
        "2 key A down\n"
        "2 mouse 5 -3\n"
        "3 button 1 down\n"
        "4 key A up\n"
        "4 button 1 up\n"
        "5 key 7 down\n"
        "5 key 7 up\n");
    int32_t tick = 0;
    ScriptedInput devices(script, tick);
    struct Expected {
        bool a;
        int32_t dx, dy;
        uint8_t right;
        bool digit6;
    };
    // Polled on ticks 1 to 6. Down and up within one tick is a tap between two polls, read down
    // in that tick and up in the next, as on every platform.
    const Expected expected[] = {{false, 0, 0, 0, false},      {true, 5, -3, 0, false},
                                 {true, 0, 0, DownBit, false}, {false, 0, 0, 0, false},
                                 {false, 0, 0, 0, true},       {false, 0, 0, 0, false}};
    for (const Expected& e : expected) {
        ++tick;
        MouseReading mouse;
        // Fresh for each tick, so nothing seen here can be left from the poll before.
        std::array<uint8_t, 256> keys{};
        ASSERT_TRUE(devices.ReadMouse(mouse));
        ASSERT_TRUE(devices.ReadKeyboard(keys));
        EXPECT_EQ(keys[KeyA] != 0, e.a) << tick;
        EXPECT_EQ(mouse.DX, e.dx) << tick;
        EXPECT_EQ(mouse.DY, e.dy) << tick;
        EXPECT_EQ(mouse.Buttons[MouseRight], e.right) << tick;
        EXPECT_EQ(mouse.Buttons[MouseLeft], 0) << tick;
        EXPECT_EQ(keys[KeyDigit6], e.digit6 ? DownBit : 0) << tick;
    }
}

TEST(ScriptedInput, MotionIsReportedOnceEvenWhenATickIsReadTwiceOrSkipped) {
    // Both motions of tick 3 are added up: 1 + 2 gives the 3 expected when tick 4 is read.
    const InputScript script = Parse("2 mouse 4 0\n3 mouse 1 1\n3 mouse 2 2\n5 mouse 0 9\n");
    int32_t tick = 2;
    ScriptedInput devices(script, tick);
    MouseReading mouse;
    devices.ReadMouse(mouse);
    EXPECT_EQ(mouse.DX, 4);
    devices.ReadMouse(mouse);
    EXPECT_EQ(mouse.DX, 0);
    tick = 4;  // tick 3 went unread: its motion is not lost
    devices.ReadMouse(mouse);
    EXPECT_EQ(mouse.DX, 3);
    EXPECT_EQ(mouse.DY, 3);
    tick = 5;
    devices.ReadMouse(mouse);
    EXPECT_EQ(mouse.DY, 9);
}

TEST(ScriptedInput, TheGameSeesEachEventOnItsOwnTick) {
    const InputScript script = Parse("3 key D down\n3 mouse 40 25\n5 key D up\n");
    auto g = std::make_unique<Game>();
    ScriptedInput devices(script, g->Tick);
    g->Devices = &devices;
    StartUp(*g);
    // One entry for each tick from 1 to 5: D goes down on tick 3 and is already up on tick 5.
    const bool held[] = {false, false, true, true, false};
    for (int n = 1; n <= 5; ++n) {
        RunTick(*g);
        EXPECT_EQ(g->Keys[KeyD], held[n - 1]) << "tick " << n;
        EXPECT_EQ(g->MouseDX, n == 3 ? 40.0f : 0.0f) << "tick " << n;
    }
    EXPECT_EQ(g->CursorX, 40.0f);
    EXPECT_EQ(g->CursorY, 25.0f);
}

}  // namespace
