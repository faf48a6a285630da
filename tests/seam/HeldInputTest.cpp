// The held input every platform and scripted player keeps: what is held is read as held, and a
// press over before the next read is read down once and up the time after, however short.
#include "seam/HeldInput.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "seam/Keys.h"

namespace {

// One read of both devices, as the game makes it once a tick.
struct Reading {
    // Zeroed first, so a key the read doesn't write counts as up.
    std::array<uint8_t, 256> Keys{};
    MouseReading Mouse;
};

// Reading changes the input: a press already over is reported by one read and gone by the next.
// Call this once per simulated tick. It uses EXPECT because GoogleTest's ASSERT macros need a
// function returning void.
Reading Read(HeldInput& input) {
    Reading r;
    EXPECT_TRUE(input.ReadKeyboard(r.Keys));
    EXPECT_TRUE(input.ReadMouse(r.Mouse));
    return r;
}

// Each case is a script: the events of before[n] are applied, then read n must find the three
// states in read[n]. Key and button events go through the same checks, so the rule is held for
// both devices.
TEST(HeldInput, APressIsReadForAtLeastOneTickHoweverShort) {
    struct Case {
        const char* what;
        // The events before each read, read after read.
        std::vector<std::function<void(HeldInput&)>> before;
        // What each read finds of KeyLeftAlt, KeyDigit3 and the left button.
        std::vector<std::array<bool, 3>> read;
    };
    const auto down = [](uint8_t code) {
        // The code is captured by value because the returned function outlives this call's
        // parameter.
        return [code](HeldInput& i) { i.KeyChanged(code, true); };
    };
    const auto up = [](uint8_t code) {
        return [code](HeldInput& i) { i.KeyChanged(code, false); };
    };
    const auto tap = [](uint8_t code) {
        return [code](HeldInput& i) {
            i.KeyChanged(code, true);
            i.KeyChanged(code, false);
        };
    };
    const auto click = [](HeldInput& i) {
        i.ButtonChanged(MouseLeft, true);
        i.ButtonChanged(MouseLeft, false);
    };
    // A read with no events before it shows whether an earlier press has ended or is still held.
    const auto nothing = [](HeldInput&) {};
    const Case cases[] = {
        {"a key tapped in no time at all",
         {tap(KeyDigit3), nothing, nothing},
         {{false, true, false}, {false, false, false}, {false, false, false}}},
        {"a click inside one tick",
         {click, nothing},
         {{false, false, true}, {false, false, false}}},
        {"Alt+3 sent as one chord",
         {[](HeldInput& i) {
              // All four events come before one read, yet Alt and 3 must both be down in it. If
              // either had already dropped out, the game would see a bare 3 or a bare Alt.
              i.KeyChanged(KeyLeftAlt, true);
              i.KeyChanged(KeyDigit3, true);
              i.KeyChanged(KeyDigit3, false);
              i.KeyChanged(KeyLeftAlt, false);
          },
          nothing},
         {{true, true, false}, {false, false, false}}},
        {"a key held over three reads, then let go",
         {down(KeyDigit3), nothing, nothing, up(KeyDigit3)},
         {{false, true, false}, {false, true, false}, {false, true, false}, {false, false, false}}},
        {"a key repeated by the keyboard and let go: no tick more than held",
         {down(KeyDigit3),
          [](HeldInput& i) {
              // The key was already read as down, so the repeat is not a new press. If it counted
              // as one, the key would be read down for one tick too many.
              i.KeyChanged(KeyDigit3, true);
              i.KeyChanged(KeyDigit3, false);
          },
          nothing},
         {{false, true, false}, {false, false, false}, {false, false, false}}},
        {"let go and pressed again between two reads: held throughout",
         {down(KeyDigit3),
          [](HeldInput& i) {
              // Only the state at the time of the read counts, so the short gap is not seen.
              i.KeyChanged(KeyDigit3, false);
              i.KeyChanged(KeyDigit3, true);
          }},
         {{false, true, false}, {false, true, false}}},
        {"a tap and then the device lost before the read: nothing",
         {[](HeldInput& i) {
             i.KeyChanged(KeyDigit3, true);
             i.ButtonChanged(MouseLeft, true);
             i.KeyChanged(KeyLeftAlt, true);
             i.KeyChanged(KeyDigit3, false);
             // LetGo must clear two things: Alt and the button, which are still held, and the tap
             // of 3, which is over but waiting to be read.
             i.LetGo();
         }},
         {{false, false, false}}},
    };
    for (const Case& c : cases) {
        HeldInput input;
        // The loop indexes both lists with the same n, so a case with lists of unequal length must
        // stop here.
        ASSERT_EQ(c.before.size(), c.read.size()) << c.what;
        for (size_t n = 0; n < c.read.size(); ++n) {
            c.before[n](input);
            const Reading r = Read(input);
            // Down reads as the down bit, up as 0.
            const auto state = [](bool isDown) { return isDown ? DownBit : uint8_t{0}; };
            // The whole byte is compared, so a stray bit besides DownBit fails too.
            EXPECT_EQ(r.Keys[KeyLeftAlt], state(c.read[n][0])) << c.what << ", read " << n;
            EXPECT_EQ(r.Keys[KeyDigit3], state(c.read[n][1])) << c.what << ", read " << n;
            EXPECT_EQ(r.Mouse.Buttons[MouseLeft], state(c.read[n][2])) << c.what << ", read " << n;
        }
    }
}

TEST(HeldInput, KeysAndButtonsOutsideTheTablesChangeNothing) {
    HeldInput input;
    input.KeyChanged(KeyNone, true);
    // Buttons has four entries, so 4 is the first index past the end, while MouseFourth is the
    // last valid one and must register.
    input.ButtonChanged(4, true);
    input.ButtonChanged(MouseFourth, true);
    const Reading r = Read(input);
    EXPECT_EQ(r.Keys, (std::array<uint8_t, 256>{}));
    EXPECT_EQ(r.Mouse.Buttons, (std::array<uint8_t, 4>{0, 0, 0, DownBit}));
    EXPECT_FALSE(input.KeyHeld(KeyNone));
    // The read above reported the fourth button but did not release it; it stays held until its up
    // event.
    EXPECT_TRUE(input.AnyButtonHeld());
}

TEST(HeldInput, MotionIsSummedUntilReadOnceAndSaturates) {
    HeldInput input;
    input.Moved(3, -2);
    input.Moved(4, 10);
    input.Wheel(-120);
    // The same object is reused for all the reads, so each read must overwrite the old motion,
    // zeros included.
    MouseReading mouse;
    ASSERT_TRUE(input.ReadMouse(mouse));
    EXPECT_EQ(mouse.DX, 7);
    EXPECT_EQ(mouse.DY, 8);
    EXPECT_EQ(mouse.DZ, -120);
    ASSERT_TRUE(input.ReadMouse(mouse));
    EXPECT_EQ(mouse.DX, 0) << "each count is read once";
    EXPECT_EQ(mouse.DZ, 0);
    for (int i = 0; i < 3; ++i) {
        // Two such moves already exceed 32 bits. The sums must stop at the limits, upward in DX
        // and DZ and downward in DY, or a huge motion could turn into one the other way.
        input.Moved(INT32_MAX, INT32_MIN);
        input.Wheel(INT32_MAX);
    }
    ASSERT_TRUE(input.ReadMouse(mouse));
    EXPECT_EQ(mouse.DX, INT32_MAX);
    EXPECT_EQ(mouse.DY, INT32_MIN);
    EXPECT_EQ(mouse.DZ, INT32_MAX);
    input.Moved(5, 5);
    input.Wheel(120);
    // Motion not yet read is discarded, and the next read still succeeds with zeros.
    input.DropMotion();
    ASSERT_TRUE(input.ReadMouse(mouse));
    EXPECT_EQ(mouse.DX, 0);
    EXPECT_EQ(mouse.DY, 0);
    EXPECT_EQ(mouse.DZ, 0);
}

}  // namespace
