/*
 * Fixes the formats of the state hash and the state dump: the hash function, the bytes each value
 * feeds it, the text of floats, and the dump's first and last keys. The later tests use whole
 * games: single changes must move the hash, and a scripted run must repeat exactly. Hashes are
 * compared within one run here, so new state fields do not break those tests, while a change of
 * number format does.
 */
#include "app/StateDump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/ScriptedInput.h"
#include "shell/Game.h"

namespace {

// Hashes raw bytes one at a time, so that tests can spell out the byte sequence a typed call
// should produce.
uint64_t HashOfBytes(const std::string& bytes) {
    Fnv1a hash;
    // A char may be signed, so each is cast to its unsigned byte value first.
    for (char c : bytes)
        hash.Byte(static_cast<uint8_t>(c));
    return hash.Value();
}

// Known results of 64-bit FNV-1a. A wrong starting value or prime, or multiplying before the xor,
// would show here.
TEST(StateHash, IsFnv1a64) {
    EXPECT_EQ(HashOfBytes(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(HashOfBytes("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(HashOfBytes("foobar"), 0x85944171f73967e8ull);
}

// The ten bytes are 02 01 for 0x0102, fe ff ff ff for -2, and 00 00 80 3f for 1.0f, whose bits are
// 0x3f800000. The string's length is passed explicitly because a zero byte would otherwise end it
// early.
TEST(StateHash, SerialisesNumbersLittleEndianInTheirOwnWidth) {
    Fnv1a wide;
    wide.I16(0x0102);
    wide.I32(-2);
    wide.F32(1.0f);
    EXPECT_EQ(wide.Value(),
              HashOfBytes(std::string("\x02\x01\xfe\xff\xff\xff\x00\x00\x80\x3f", 10)));
    // A text is preceded by its length in four bytes. Without that, "ab" then "c" would hash the
    // same as "a" then "bc".
    Fnv1a text;
    text.Text("ab");
    EXPECT_EQ(text.Value(), HashOfBytes(std::string("\x02\0\0\0ab", 6)));
    EXPECT_EQ(HashText(0x0123456789abcdefull), "0123456789abcdef");
    EXPECT_EQ(HashText(0x1f), "000000000000001f");
}

// Nine significant digits are enough to get the same float back, which is why 0.6f appears as
// 0.600000024. Whole values keep a ".0", so they still read as floating-point numbers.
TEST(StateDump, FloatsKeepNineSignificantDigits) {
    struct Case {
        float in;
        const char* text;
    };
    const Case cases[] = {{0.6f, "0.600000024"},       {1.5f, "1.5"},
                          {0.1f, "0.100000001"},       {-3.0f, "-3.0"},
                          {16777216.0f, "16777216.0"}, {1e-7f, "1.00000001e-07"},
                          {123456.789f, "123456.789"}};
    for (const Case& c : cases)
        EXPECT_EQ(DumpJson(DumpFloat(c.in)).dump(), c.text) << c.in;
    EXPECT_EQ(DumpVector(Vector3{1, 0.6f, -2}).dump(), "[1.0,0.600000024,-2.0]");
}

TEST(StateDump, HasTheGamesNamesInOrderAndEndsWithTheHash) {
    auto g = std::make_unique<Game>();
    StartUp(*g);
    for (int i = 0; i < 3; ++i)
        RunTick(*g);
    const DumpJson dump = DumpState(*g);
    std::vector<std::string> keys;
    for (const auto& item : dump.items())
        keys.push_back(item.key());
    const std::vector<std::string> first = {"Tick",    "TickCount", "CameraX",    "CameraY",
                                            "CursorX", "CursorY",   "ScreenShake"};
    // Must hold before the range below is built, since that reads as many keys as `first` has; the
    // extra one is StateHash at the end.
    ASSERT_GE(keys.size(), first.size() + 1);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + first.size()), first);
    EXPECT_EQ(keys.back(), "StateHash");
    EXPECT_EQ(dump["Tick"], 3);
    EXPECT_EQ(dump["TickCount"], 3);
    EXPECT_EQ(dump["StateHash"], HashText(StateHash(*g)));
    // It reads back as plain JSON.
    const nlohmann::json back = nlohmann::json::parse(dump.dump(2));
    // The hash is stored as 16 hex digits of text, so a JSON reader that keeps numbers as doubles
    // cannot round it.
    EXPECT_EQ(back["StateHash"].get<std::string>().size(), 16u);
}

// Hashing an unchanged game twice must give the same value, or the comparisons below would prove
// nothing.
TEST(StateHash, EveryPartOfTheStateCounts) {
    auto started = std::make_unique<Game>();
    StartUp(*started);
    const uint64_t base = StateHash(*started);
    EXPECT_EQ(StateHash(*started), base);
    const std::pair<const char*, std::function<void(Game&)>> changes[] = {
        {"Tick", [](Game& g) { ++g.Tick; }},
        {"TickCount", [](Game& g) { g.TickCount = 7; }},
        {"SpinAngle12", [](Game& g) { g.SpinAngle12 += 12; }},
        {"Pulsers", [](Game& g) { g.Pulsers[2].Falling = !g.Pulsers[2].Falling; }},
        {"RandomSeed", [](Game& g) { NextRandom(g); }},
        {"SinTable", [](Game& g) { g.SinTable[359] += 1.0f; }},
        {"CameraY", [](Game& g) { g.CameraY = 1; }},
        {"WorkPoint", [](Game& g) { SetWorkPoint(g, 0, 0, 1); }},
        {"QueryZone", [](Game& g) { g.QueryZone.Radius = 300; }},
        {"Keys", [](Game& g) { g.Keys[211] = true; }},
        {"PrevKeys", [](Game& g) { g.PrevKeys[1] = true; }},
        {"MouseState", [](Game& g) { g.MouseState.Buttons[MouseMiddle] = 1; }},
        {"CursorX", [](Game& g) { g.CursorX += 0.5f; }},
        {"MouseButtons", [](Game& g) { g.MouseButtons[MouseLeft] = true; }},
        {"ScreenShake", [](Game& g) { g.ScreenShake = 4; }},
        {"TrackedUnit", [](Game& g) { g.TrackedUnit = 12; }},
        {"Quitting", [](Game& g) { g.Quitting = true; }},
    };
    for (const auto& [name, change] : changes) {
        auto g = std::make_unique<Game>(*started);
        change(*g);
        EXPECT_NE(StateHash(*g), base) << name;
    }
}

// Plays 50 ticks of a script in a new game and compares the final hashes. The differing script
// moves the mouse to 21 instead of 20 and changes nothing else.
TEST(StateHash, SameInputSameGameOtherInputOtherGame) {
    auto play = [](const std::string& text) {
        InputScript script;
        std::string error;
        EXPECT_TRUE(ParseInputScript(text, "test", script, error)) << error;
        auto g = std::make_unique<Game>();
        ScriptedInput devices(script, g->Tick);
        // Attached before StartUp, so start-up and all the ticks run with the scripted devices in
        // place.
        g->Devices = &devices;
        StartUp(*g);
        for (int i = 0; i < 50; ++i)
            RunTick(*g);
        // `devices` is destroyed before `g`, as it was declared later, so the pointer is cleared
        // while it is still valid.
        g->Devices = nullptr;
        return StateHash(*g);
    };
    const std::string script = "10 mouse 30 20\n12 key Right down\n20 key Right up\n";
    EXPECT_EQ(play(script), play(script));
    EXPECT_NE(play(script), play("10 mouse 30 21\n12 key Right down\n20 key Right up\n"));
}

}  // namespace
