// Recording a game and replaying the record: the replay is the same game, tick for tick.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/ScriptedInput.h"
#include "app/StateDump.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

#include "TestFiles.h"
#include "seam/Keys.h"

namespace {

InputScript Parse(const std::string& text, const std::string& name = "script") {
    InputScript script;
    std::string error;
    EXPECT_TRUE(ParseInputScript(text, name, script, error)) << error;
    return script;
}

// The state hash after every tick of a game played on `devices`.
std::vector<uint64_t> Play(Game& g, InputDevices& devices, int32_t ticks,
                           InputRecorder* recorder = nullptr) {
    g.Devices = &devices;
    StartUp(g);
    std::vector<uint64_t> hashes;
    for (int32_t i = 0; i < ticks && !g.Quitting; ++i) {
        RunTick(g);
        hashes.push_back(StateHash(g));
        if (recorder != nullptr)
            recorder->AfterTick(g);
    }
    return hashes;
}

std::vector<uint64_t> Replay(const InputScript& record, int32_t ticks) {
    auto g = std::make_unique<Game>();
    ScriptedInput devices(record, g->Tick);
    return Play(*g, devices, ticks);
}

// Delivers whatever the test puts in it, the way no well-behaved device would: key bytes other
// than DownBit, keys the game does not track, the wheel, a fourth button, reads that fail.
class UnrulyDevices final : public InputDevices {
  public:
    std::array<uint8_t, 256> Keys{};
    MouseReading Mouse;
    bool KeyboardFails = false;
    bool MouseFails = false;

    bool AcquireKeyboard() override { return true; }
    bool AcquireMouse() override { return !MouseFails; }
    bool ReadKeyboard(std::array<uint8_t, 256>& keys) override {
        if (KeyboardFails)
            return false;
        keys = Keys;
        return true;
    }
    bool ReadMouse(MouseReading& mouse) override {
        mouse = Mouse;
        Mouse.DX = Mouse.DY = Mouse.DZ = 0;
        return true;
    }
    void PinSystemCursor() override {}
    void ReleaseKeyboard() override {}
};

TEST(Record, AScriptedGameReplaysToTheSameHashAtEveryTick) {
    // Keys, motion and all three buttons, with a checkpoint tick (200) among the changes.
    const InputScript script = Parse(
        "2 mouse 300 200\n"
        "5 key Right down\n"
        "30 key Right up\n"
        "30 key Down down\n"
        "60 key Down up\n"
        "80 button 0 down\n"
        "84 mouse -40 25\n"
        "90 button 0 up\n"
        "120 button 1 down\n"
        "121 button 1 up\n"
        "150 button 2 down\n"
        "151 mouse 25 -10\n"
        "170 button 2 up\n"
        "200 key LeftShift down\n"
        "200 mouse 3 3\n"
        "205 key LeftShift up\n"
        "240 key LeftCtrl down\n"
        "241 key Digit1 down\n"
        "245 key Digit1 up\n"
        "245 key LeftCtrl up\n");
    const int32_t ticks = 260;
    const std::filesystem::path file = TempFile("round-trip.txt");

    auto live = std::make_unique<Game>();
    ScriptedInput scripted(script, live->Tick);
    InputRecorder recorder(live->Tick);
    std::string error;
    ASSERT_TRUE(recorder.Create(file.string(), error)) << error;
    recorder.Record(scripted);
    const std::vector<uint64_t> liveHashes = Play(*live, recorder, ticks, &recorder);
    recorder.Finish(*live);
    ASSERT_TRUE(recorder.Close(error)) << error;

    const InputScript record = Parse(ReadFile(file), file.string());
    EXPECT_EQ(record.EndTick, ticks);
    // Every 100th tick, and the last.
    ASSERT_EQ(record.Checkpoints.size(), 3u);
    for (const ScriptCheckpoint& c : record.Checkpoints)
        EXPECT_EQ(c.Hash, liveHashes[static_cast<size_t>(c.Tick - 1)]) << "tick " << c.Tick;
    EXPECT_EQ(record.Checkpoints.back().Tick, ticks);

    EXPECT_EQ(Replay(record, ticks), liveHashes);
    // Recording changes nothing: the script alone plays the same game.
    EXPECT_EQ(Replay(script, ticks), liveHashes);
    std::filesystem::remove(file);
}

TEST(Record, TheGameSeesOnlyWhatTheRecordCanReplay) {
    const std::filesystem::path file = TempFile("unruly.txt");
    auto live = std::make_unique<Game>();
    UnrulyDevices devices;
    InputRecorder recorder(live->Tick);
    std::string error;
    ASSERT_TRUE(recorder.Create(file.string(), error)) << error;
    recorder.Record(devices);
    live->Devices = &recorder;
    StartUp(*live);

    std::vector<uint64_t> liveHashes;
    auto tick = [&](auto set) {
        set();
        RunTick(*live);
        liveHashes.push_back(StateHash(*live));
    };
    tick([&] {  // 1: a key byte of 1, an untracked key, the wheel, the fourth button, motion
        devices.Keys[KeyA] = 0x01;
        devices.Keys[230] = DownBit;
        devices.Mouse.DZ = 120;
        devices.Mouse.Buttons[MouseFourth] = DownBit;
        devices.Mouse.DX = 7;
        devices.Mouse.DY = -2;
    });
    EXPECT_EQ(live->KeyboardBuffer[KeyA], DownBit);
    EXPECT_EQ(live->KeyboardBuffer[230], 0);
    EXPECT_EQ(live->MouseState.DZ, 0);
    EXPECT_EQ(live->MouseState.Buttons[MouseFourth], 0);
    tick([&] {  // 2: both devices fail, with a key, a button and motion behind them
        devices.KeyboardFails = devices.MouseFails = true;
        devices.Keys[KeyA] = 0;
        devices.Mouse.Buttons[MouseLeft] = DownBit;
        devices.Mouse.DX = 50;
    });
    EXPECT_TRUE(live->Keys[KeyA]);
    EXPECT_FALSE(live->MouseButtons[MouseLeft]);
    EXPECT_EQ(live->MouseDX, 0.0f);
    tick([&] {  // 3: back: the changes are seen now, the motion kept for the next read
        devices.KeyboardFails = devices.MouseFails = false;
        devices.Mouse.Buttons[MouseLeft] = DownBit;
        devices.Mouse.Buttons[MouseMiddle] = 0x01;
    });
    tick([] {});  // 4: nothing new, nothing written
    tick([&] { devices.Mouse.Buttons = {0, 0, 0, 0}; });
    recorder.Finish(*live);
    ASSERT_TRUE(recorder.Close(error)) << error;

    const std::string text = ReadFile(file);
    const std::string body = text.substr(text.find("\n1 "));
    EXPECT_EQ(body,
              "\n1 mouse 7 -2\n"
              "1 key 30 down\n"
              "3 mouse 50 0\n"
              "3 button 0 down\n"
              "3 button 2 down\n"
              "3 key 30 up\n"
              "5 button 0 up\n"
              "5 button 2 up\n"
              "# hash 5 " +
                  HashText(liveHashes.back()) +
                  "\n"
                  "# end 5\n");
    EXPECT_EQ(Replay(Parse(text), 5), liveHashes);
    std::filesystem::remove(file);
}

// The record on disk is never more than a second of play behind the game, always ends on a
// whole line of a whole tick, and grows only at its end; a flush (the window's, at a pause)
// brings it up to the tick played.
TEST(Record, TheFileIsNeverASecondBehindAndAlwaysWhole) {
    const std::filesystem::path file = TempFile("flushed.txt");
    std::string script;
    for (int tick = 1; tick <= 300; ++tick)
        script += std::to_string(tick) + " mouse " + std::to_string(tick % 7 - 3) + " 1\n";
    const InputScript input = Parse(script);
    auto g = std::make_unique<Game>();
    ScriptedInput scripted(input, g->Tick);
    InputRecorder recorder(g->Tick);
    std::string error;
    ASSERT_TRUE(recorder.Create(file.string(), error)) << error;
    recorder.Record(scripted);
    g->Devices = &recorder;
    NullCanvas blank;
    g->Surface = &blank;
    StartUp(*g);
    std::string before;
    for (int tick = 1; tick <= 300; ++tick) {
        RunTick(*g);
        recorder.AfterTick(*g);
        if (tick == 150)
            recorder.Flush();
        const std::string text = ReadFile(file);
        ASSERT_EQ(text.back(), '\n') << tick;
        ASSERT_EQ(text.rfind(before, 0), 0u) << tick;  // only ever added to
        before = text;
        const InputScript onDisk = Parse(text);
        const int32_t behind = g->Tick - onDisk.LastTick();
        EXPECT_LT(behind, InputRecorder::FlushEvery) << tick;
        EXPECT_EQ(recorder.UnwrittenTicks(), behind) << tick;
        if (tick == 150) {
            EXPECT_EQ(behind, 0);
        }
    }
    // The recorder goes without ever finishing, as in a crash: what is on disk replays.
    const InputScript record = Parse(ReadFile(file));
    EXPECT_EQ(record.EndTick, 0);
    EXPECT_EQ(Replay(record, record.LastTick()), Replay(input, record.LastTick()));
    recorder.Discard();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Record, ACrashedGameKeepsItsRecordUpToTheLastTick) {
#ifdef _WIN32
    // There a death test runs in a new process, which names its temporary files after itself.
    GTEST_SKIP() << "the crashing game's file is the parent process's own only where it forks";
#endif
    const std::filesystem::path file = TempFile("crash.txt");
    const InputScript script =
        Parse("10 key Right down\n140 key Right up\n150 mouse 9 9\n160 button 0 down\n");
    const auto crash = [&] {
        auto g = std::make_unique<Game>();
        ScriptedInput scripted(script, g->Tick);
        InputRecorder recorder(g->Tick);
        std::string error;
        if (!recorder.Create(file.string(), error))
            std::exit(1);
        recorder.Record(scripted);
        Play(*g, recorder, 170, &recorder);
        std::abort();
    };
    EXPECT_DEATH(crash(), "");

    const InputScript record = Parse(ReadFile(file));
    ASSERT_EQ(record.Events.size(), 4u);
    EXPECT_EQ(record.Events.back().Tick, 160);
    ASSERT_EQ(record.Checkpoints.size(), 1u);
    EXPECT_EQ(record.Checkpoints[0].Tick, 100);
    EXPECT_EQ(record.EndTick, 0);
    // It replays as far as it goes: the game up to the crash can be watched again.
    EXPECT_EQ(Replay(record, 170), Replay(script, 170));
    std::filesystem::remove(file);
}

TEST(Record, AFileThatCannotBeWrittenIsNamedWithTheReason) {
    int32_t tick = 0;
    // The reason is the system's own: Windows refuses to open a folder as a file.
#ifdef _WIN32
    const std::string folderReason = "Permission denied";
#else
    const std::string folderReason = "Is a directory";
#endif
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {"/nonexistent-folder/game.txt",
         "/nonexistent-folder/game.txt: cannot create the record: No such file or directory"},
        {std::filesystem::temp_directory_path().string(),
         std::filesystem::temp_directory_path().string() +
             ": cannot create the record: " + folderReason},
        {"/dev/full", "/dev/full: cannot write the record: No space left on device"},
    };
    for (const Case& c : cases) {
        InputRecorder recorder(tick);
        std::string error;
        EXPECT_FALSE(recorder.Create(c.path, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

// What a record that could not be written all lacks, counted right.
TEST(Record, TheTicksAFileCouldNotTakeAreCountedInWords) {
    struct Case {
        int32_t ticks;
        const char* says;
    };
    const Case cases[] = {
        {0, ""},
        {1, " (its last tick is not in it)"},
        {2, " (its last 2 ticks are not in it)"},
        {40, " (its last 40 ticks are not in it)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TicksNotInTheRecord(c.ticks), c.says) << c.ticks;
}

TEST(Replay, AGameThatQuitsBeforeItsRecordEndsHasDrifted) {
    auto g = std::make_unique<Game>();
    NoInputDevices none;
    Play(*g, none, 5);
    const InputScript record =
        Parse("# hash 5 " + HashText(StateHash(*g)) + "\n# hash 8 0000000000000000\n# end 9\n");
    const std::string name = "rec.txt";
    {
        ReplayCheck check(record, name);
        EXPECT_TRUE(check.AfterTick(*g));
        EXPECT_EQ(check.CheckpointsMatched(), 1u);
        EXPECT_TRUE(check.Finish(*g));  // stopped by the viewer: nothing wrong
    }
    ReplayCheck check(record, name);
    EXPECT_TRUE(check.AfterTick(*g));
    g->Quitting = true;
    EXPECT_FALSE(check.Finish(*g));
    EXPECT_EQ(check.Report(),
              "rec.txt:2: the replay drifted from the record: the game quit at tick 5, the "
              "record goes on to tick 8");

    const InputScript endOnly = Parse("# end 9\n");
    ReplayCheck atEnd(endOnly, name);
    EXPECT_FALSE(atEnd.Finish(*g));
    EXPECT_EQ(atEnd.Report(),
              "rec.txt:1: the replay drifted from the record: the game quit at tick 5, the "
              "record goes on to tick 9");
}

TEST(Replay, ItsEndCountsTheCheckpointsInWords) {
    struct Case {
        size_t matched;
        const char* says;
    };
    const Case cases[] = {
        {0, "rec.txt: replayed to tick 40, with no checkpoint on the way"},
        {1, "rec.txt: replayed to tick 40, the same game at the one checkpoint on the way"},
        {2, "rec.txt: replayed to tick 40, the same game at both checkpoints on the way"},
        {3, "rec.txt: replayed to tick 40, the same game at all 3 checkpoints on the way"},
        {120, "rec.txt: replayed to tick 40, the same game at all 120 checkpoints on the way"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplayedText("rec.txt", 40, c.matched), c.says);
}

}  // namespace
