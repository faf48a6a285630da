// Writing a record that loses nothing: on a disk that fills up and frees again, with its file or
// its folder taken away, with the lines kept at their bound, and never over a file that holds
// something.
#include "app/RecordWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "BusyGame.h"
#include "SmallDisk.h"
#include "TestFiles.h"
#include "app/InputRecorder.h"
#include "app/Records.h"
#include "app/StateDump.h"

#ifdef __linux__
#include <sys/mount.h>
#endif

namespace {

#ifndef _WIN32
// (Windows lets no file that is open be taken away, and has no small disks to mount: what
// fails there is only what is refused.)
struct RecordedGame {
    std::string error;            // what Create or Close said, or empty
    bool failedOnTheWay = false;  // the recorder said it could not write, while the game went on
    bool stopped = false;
    uint64_t hash = 0;  // the game's state hash at its end
};

// A busy player's game of `ticks` ticks recorded into `path`, with `between` called after every
// tick; the recorder keeps at most `keptBytes` while it cannot write.
RecordedGame RecordBusyGame(const std::string& path, int32_t ticks,
                            const std::function<void(int32_t tick)>& between = nullptr,
                            size_t keptBytes = RecordWriter::DefaultKeptBytes) {
    RecordedGame result;
    NullCanvas blank;
    BusyGame game(blank, false, ticks);
    InputRecorder recorder(game.g->Tick, keptBytes);
    if (!recorder.Create(path, result.error))
        return result;
    recorder.Record(game.devices);
    game.g->Devices = &recorder;
    for (int32_t i = 0; i < ticks; ++i) {
        RunTick(*game.g);
        recorder.AfterTick(*game.g);
        result.failedOnTheWay |= recorder.Failing();
        if (between)
            between(game.g->Tick);
    }
    result.stopped = recorder.Stopped();
    result.hash = StateHash(*game.g);
    if (!CloseRecord(recorder, *game.g, std::cerr))
        result.error = "not closed";
    return result;
}

// The same game written where nothing goes wrong.
std::string ReferenceRecord(int32_t ticks) {
    const std::filesystem::path file = TempFile("reference.txt");
    std::filesystem::remove(file);
    EXPECT_EQ(RecordBusyGame(file.string(), ticks).error, "");
    const std::string text = ReadFile(file);
    std::filesystem::remove(file);
    return text;
}

// What is on disk is whole lines of whole ticks: it reads, and replays to the same game at every
// checkpoint it holds.
void ExpectWholeAndTheSameGame(const std::string& text, const std::string& reference) {
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(reference.rfind(text, 0), 0u) << "not the start of the same record";
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, "record", script, error)) << error;
    EXPECT_EQ(script.Notice, "");
    if (script.LastTick() > 0)
        ReplayWhole(script);
}

#endif

#ifdef __linux__
// Takes up all the space on the disk at `folder` but `left` bytes' worth of pages.
void Fill(const std::filesystem::path& filler, size_t left) {
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), block.size()))
        ;
    out.close();
    const auto size = std::filesystem::file_size(filler);
    std::filesystem::resize_file(filler, size > left ? size - left : 0);
}

TEST(RecordWriter, ADiskThatFillsUpKeepsTheLinesAndWritesThemWhenSpaceReturns) {
    const std::filesystem::path disk = TempFile("small-disk");
    if (!MountSmallDisk(disk, 64 << 10))
        GTEST_SKIP() << "no tmpfs can be mounted here";
    constexpr int32_t Ticks = 3000;
    const std::string reference = ReferenceRecord(Ticks);
    ASSERT_GT(reference.size(), 2 * 4096u);

    // A 4 KB disk holds a record's first page and no more: what is there is whole, and loads.
    {
        const std::filesystem::path tiny = disk / "tiny";
        std::filesystem::create_directories(tiny);
        ASSERT_EQ(mount("tmpfs", tiny.c_str(), "tmpfs", 0, "size=4k"), 0);
        const std::string file = (tiny / "game.txt").string();
        const RecordedGame game = RecordBusyGame(file, Ticks);
        EXPECT_TRUE(game.failedOnTheWay);
        EXPECT_EQ(game.error, "not closed");  // the end could not be written
        const std::string text = ReadFile(file);
        EXPECT_LE(text.size(), 4096u);
        EXPECT_GT(text.size(), 2048u);
        ExpectWholeAndTheSameGame(text, reference);
        InputScript script;
        std::string error;
        EXPECT_TRUE(LoadInputScript(file, script, error)) << error;
        umount(tiny.c_str());
    }

    // A disk with a page left fills up early in the game; freed later, it gets every line.
    const std::filesystem::path filler = disk / "filler";
    Fill(filler, 4096);
    const std::string file = (disk / "game.txt").string();
    std::string whileFull;
    const RecordedGame game = RecordBusyGame(file, Ticks, [&](int32_t tick) {
        if (tick == 2400) {
            whileFull = ReadFile(file);
            std::filesystem::remove(filler);
        }
    });
    EXPECT_TRUE(game.failedOnTheWay);
    EXPECT_EQ(game.error, "");
    EXPECT_LE(whileFull.size(), 4096u);
    ExpectWholeAndTheSameGame(whileFull, reference);
    EXPECT_EQ(ReadFile(file), reference);
    umount(disk.c_str());
}
#endif

#ifndef _WIN32
// A file removed while it is written goes on into nowhere: the writer notices, and makes it
// again under its name from what the old one held; its folder too, when it is the game's own.
TEST(RecordWriter, AFileOrFolderTakenAwayIsMadeAgainWithAllItHeld) {
    constexpr int32_t Ticks = 600;
    const std::string reference = ReferenceRecord(Ticks);
    const std::filesystem::path folder = TempFile("taken-away");
    const std::filesystem::path file = folder / "game.txt";
    struct Case {
        const char* name;
        std::function<void()> takeAway;
        std::function<void()> giveBack;  // before tick 400, or nothing
    };
    const Case cases[] = {
        {"the file removed", [&] { std::filesystem::remove(file); }, nullptr},
        {"its folder removed and made again", [&] { std::filesystem::remove_all(folder); },
         [&] { std::filesystem::create_directories(folder); }},
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories(folder);
        std::filesystem::remove(file);
        bool failedWhileGone = false;
        const RecordedGame game = RecordBusyGame(file.string(), Ticks, [&](int32_t tick) {
            if (tick == 100)
                c.takeAway();
            if (tick > 100 && tick < 400 && c.giveBack)
                failedWhileGone |= !std::filesystem::exists(file);
            if (tick == 300 && c.giveBack)
                c.giveBack();
        });
        EXPECT_EQ(game.error, "") << c.name;
        EXPECT_EQ(ReadFile(file), reference) << c.name;
        EXPECT_EQ(game.failedOnTheWay, c.giveBack != nullptr) << c.name;
        EXPECT_EQ(failedWhileGone, c.giveBack != nullptr) << c.name;
    }

    // What has taken the name since is never written over: the record fails and says so.
    std::filesystem::create_directories(folder);
    std::filesystem::remove(file);
    const RecordedGame game = RecordBusyGame(file.string(), Ticks, [&](int32_t tick) {
        if (tick == 100) {
            std::filesystem::remove(file);
            std::ofstream(file) << "someone else's\n";
        }
    });
    EXPECT_TRUE(game.failedOnTheWay);
    EXPECT_EQ(game.error, "not closed");
    EXPECT_EQ(ReadFile(file), "someone else's\n");
    std::filesystem::remove_all(folder);
}

// Kept lines past their bound would need memory that play never asks for: the record stops at
// the last whole tick it holds, which replays to the same game.
TEST(RecordWriter, KeptLinesPastTheirBoundEndTheRecordOnAWholeTick) {
    constexpr int32_t Ticks = 800;
    const std::string reference = ReferenceRecord(Ticks);
    const std::filesystem::path folder = TempFile("bounded");
    // A second of the busy player's play is a few hundred bytes.
    constexpr size_t Kept = 1024;
    const std::filesystem::path file = folder / "game.txt";
    std::filesystem::create_directories(folder);
    std::filesystem::remove(file);
    const RecordedGame game = RecordBusyGame(
        file.string(), Ticks,
        [&](int32_t tick) {
            if (tick == 100)
                std::filesystem::remove_all(folder);
            if (tick == 700)
                std::filesystem::create_directories(folder);
        },
        Kept);
    EXPECT_TRUE(game.stopped);
    EXPECT_EQ(game.error, "not closed");
    const std::string text = ReadFile(file);
    ExpectWholeAndTheSameGame(text, reference);
    // It holds what was kept while the folder was gone, up to the bound.
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, "record", script, error)) << error;
    EXPECT_GT(script.LastTick(), 100 + InputRecorder::FlushEvery);
    EXPECT_LT(script.LastTick(), 700);
    std::filesystem::remove_all(folder);
}
#endif

// A record never replaces a file that holds something unless asked; an empty one it takes.
// Whatever it refuses is left byte for byte as it was.
TEST(RecordWriter, NeverWritesOverAFileThatHoldsSomethingUnasked) {
    const std::filesystem::path file = TempFile("kept.txt");
    struct Case {
        const char* held;  // null: no file
        RecordWriter::Existing existing;
        RecordWriter::OpenResult result;
        const char* after;  // what the file holds once the writer is closed
    };
    using E = RecordWriter::Existing;
    using R = RecordWriter::OpenResult;
    const Case cases[] = {
        {nullptr, E::Keep, R::Opened, "1 key 2 down\n"},
        {"", E::Keep, R::Opened, "1 key 2 down\n"},
        {"a saved game\n", E::Keep, R::NotEmpty, "a saved game\n"},
        {"x", E::Keep, R::NotEmpty, "x"},
        {"a saved game\n", E::Replace, R::Opened, "1 key 2 down\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file);
        if (c.held != nullptr)
            std::ofstream(file, std::ios::binary) << c.held;
        RecordWriter writer(1024);
        EXPECT_EQ(writer.Open(file.string(), c.existing, false), c.result) << c.held;
        writer.Add("1 key 2 down\n");
        writer.Commit();
        writer.Close();
        EXPECT_EQ(ReadFile(file), c.after) << (c.held ? c.held : "no file");
    }
    // The file a writer made is its own to take back; one it found is not.
    for (const bool found : {false, true}) {
        std::filesystem::remove(file);
        if (found)
            std::ofstream{file};
        RecordWriter writer(1024);
        ASSERT_EQ(writer.Open(file.string(), E::Keep, false), R::Opened);
        writer.Discard();
        EXPECT_EQ(std::filesystem::exists(file), found);
    }
    std::filesystem::remove(file);
    RecordWriter writer(1024);
    EXPECT_EQ(writer.Open(std::filesystem::temp_directory_path().string(), E::Keep, false),
              R::Failed);
}

}  // namespace
