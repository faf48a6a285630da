// Play allocates nothing: every call of the global operator new is counted while long games run
// after start-up. This program replaces operator new for itself alone; the replacement takes its
// memory from malloc, which the address sanitizer still watches.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "app/EndScreen.h"
#include "app/FakeWindow.h"
#include "app/GameSound.h"
#include "app/GameStatistics.h"
#include "app/InputRecorder.h"
#include "app/ReplayCheck.h"
#include "app/ScriptedInput.h"
#include "app/SessionSound.h"
#include "app/WaveFile.h"
#include "app/WindowSession.h"
#include "raster/PixelCanvas.h"
#include "seam/Canvas.h"
#include "shell/Game.h"

#include "BusyGame.h"
#include "TestFiles.h"
#include "seam/Keys.h"

namespace {

// Measures heap use by routing the replaced operator new forms through Allocate, which adds to a
// shared counter only while a flag is up. AllocationsDuring raises the flag around one callable
// and returns the count, so whatever must allocate, such as start-up, canvases, files and scripts,
// is built before that call, and checks come after it. Tests expect zero and then check that the
// game advanced or had something to do, since an idle run would give zero too. Memory taken
// straight from malloc is not counted.
std::atomic<bool> Counting{false};
// Meaningful only after AllocationsDuring has reset it; calls outside a window leave it alone.
std::atomic<int64_t> NewCalls{0};

// Returns null on failure and leaves it to the caller whether to throw. An alignment of 0 means
// the ordinary one.
void* Allocate(std::size_t size, std::size_t alignment) noexcept {
    // Relaxed order is enough: the flag and the counter guard no other data.
    if (Counting.load(std::memory_order_relaxed))
        NewCalls.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory.
    if (size == 0)
        size = 1;
    // malloc already aligns for max_align_t, so only stricter requests, beyond that, need the
    // other call.
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64
    // = 128.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

// For the throwing forms, which may not return null; the nothrow forms call Allocate directly.
void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    void* p = Allocate(size, alignment);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
// Still counted, but a failure reaches the caller as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}
// free takes memory from both malloc and aligned_alloc, so the delete forms need neither size nor
// alignment. They must be replaced along with operator new, or the library's own delete could be
// handed memory it did not give out.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
// Called by the language when a constructor throws after a nothrow new.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

// Calls of operator new while `play` runs.
template <typename Play>
int64_t AllocationsDuring(Play&& play) {
    // Cleared before the flag goes up, so each window starts from zero; the flag goes down before
    // the result is read.
    NewCalls = 0;
    Counting = true;
    play();
    Counting = false;
    return NewCalls.load();
}

// Guards the other tests: if the replacement were not in use, their zeros would prove nothing.
TEST(Allocation, TheCountSeesAllocationsInsideItsWindow) {
    EXPECT_EQ(AllocationsDuring([] { auto p = std::make_unique<int>(7); }), 1);
    EXPECT_EQ(AllocationsDuring([] {}), 0);
}

TEST(Allocation, NoneInTenThousandTicksFromTheOpening) {
    NullCanvas blank;
    BusyGame game(blank, false, 10000);
    // An empty script would make this a run without input.
    ASSERT_FALSE(game.script.Events.empty());
    EXPECT_EQ(AllocationsDuring([&] { game.Play(10000); }), 0);
    EXPECT_EQ(game.g->Tick, 10000);
    EXPECT_FALSE(game.g->Quitting);
    // The player really played: a level up every other round, units built by key and button.
    EXPECT_EQ(game.g->Players[1].TechLevel, 10);
    // Units holds unused slots as well, so Active is checked along with the owner.
    int human = 0;
    for (const Unit& u : game.g->Units)
        human += u.Active != 0 && u.Owner == 1 ? 1 : 0;
    EXPECT_GT(human, 1);
}

TEST(Allocation, NoneInTenThousandTicksFromTheWorstLoad) {
    NullCanvas blank;
    // Filling the tables happens in the constructor, outside the window.
    BusyGame game(blank, true, 10000);
    EXPECT_EQ(AllocationsDuring([&] { game.Play(10000); }), 0);
    EXPECT_EQ(game.g->Tick, 10000);
    EXPECT_FALSE(game.g->Quitting);
}

// The real drawing surface's own code takes part too; fewer ticks, as every frame is drawn.
TEST(Allocation, NoneWhileTheWorstLoadIsDrawnForReal) {
    // Made before the window opens, so the canvas's own memory is not counted.
    auto picture = std::make_unique<PixelCanvas>();
    BusyGame game(*picture, true, 500);
    EXPECT_EQ(AllocationsDuring([&] { game.Play(500); }), 0);
}

// Hearing the game, mixing its sound and writing it add nothing either, at the worst load.
TEST(Allocation, NoneWhileTheSoundIsHeardMixedAndWritten) {
    NullCanvas blank;
    BusyGame game(blank, true, 2000);
    auto sound = std::make_unique<GameSound>(SoundSettings{});
    const std::string file = TempFile("alloc-sound.wav").string();
    WaveFile wave;
    ASSERT_TRUE(wave.Create(file));
    sound->Start(*game.g);
    int64_t events = 0;
    EXPECT_EQ(AllocationsDuring([&] {
                  // The loop is spelled out instead of using Play because the sound must follow
                  // each single tick.
                  for (int32_t i = 0; i < 2000; ++i) {
                      RunTick(*game.g);
                      sound->AfterTick(*game.g, wave);
                      events += sound->Cues().EventCount();
                  }
              }),
              0);
    // Closing is checked outside the window, so its allocations do not matter.
    EXPECT_TRUE(wave.Close());
    EXPECT_GT(events, 1000);  // it had things to hear
    std::remove(file.c_str());
}

// Nor in the window, muted and unmuted, paused and resumed.
TEST(Allocation, NoneWhileTheWindowPlaysTheSound) {
    auto picture = std::make_unique<PixelCanvas>();
    NullCanvas blank;
    BusyGame busy(blank, true, 2000);
    NullAudioOutput device;
    auto sound = std::make_unique<SessionSound>(device, SoundSettings{});
    FakeHost host;
    // Room set aside beforehand: if this vector grew during the run, the test host's own
    // allocation would be counted.
    host.CursorShownAt.reserve(16);
    // M at 2000 and 3000, then P at 4000 and 5000, so each switch is thrown and thrown back.
    for (const uint32_t at : {2000u, 3000u, 4000u, 5000u})
        host.KeyAt(at, at < 4000 ? KeyM : KeyP);
    host.FocusAt(6000, false);
    host.CloseAfter = 8000;
    WindowSession session(host, *picture, busy.devices);
    session.HearWith(*sound);
    // busy.g is empty from here on, so the game is reached through the session; the devices stay
    // in busy, which outlives it.
    session.PlayOn(std::move(busy.g), nullptr);
    EXPECT_EQ(AllocationsDuring([&] { RunSession(session, host); }), 0);
    // Playing from 1000 to 6000 less the paused second is 4 seconds, about 160 ticks at 25 ms
    // each.
    EXPECT_GT(session.CurrentGame().Tick, 150);
}

// Recording a game, and checking a replay against its record, add nothing to that.
TEST(Allocation, NoneWhileRecordingOrCheckingAReplay) {
    const std::string file = TempFile("alloc-record.txt").string();
    NullCanvas blank;
    InputScript record;
    {
        BusyGame game(blank, false, 1000);
        InputRecorder recorder(game.g->Tick);
        std::string error;
        ASSERT_TRUE(recorder.Create(file, error)) << error;
        recorder.Record(game.devices);
        // Put in after start-up, so that the game reads its input through the recorder from the
        // first tick played.
        game.g->Devices = &recorder;
        EXPECT_EQ(AllocationsDuring([&] {
                      for (int32_t i = 0; i < 1000; ++i) {
                          RunTick(*game.g);
                          recorder.AfterTick(*game.g);
                      }
                      // Finishing belongs to the window; closing and loading the file come after
                      // it.
                      recorder.Finish(*game.g);
                  }),
                  0);
        ASSERT_TRUE(recorder.Close(error)) << error;
        ASSERT_TRUE(LoadInputScript(file, record, error)) << error;
        ASSERT_FALSE(record.Events.empty());
    }
    // A second game from the ordinary opening, as the recorded one was, driven by the record
    // alone.
    auto g = std::make_unique<Game>();
    ScriptedInput devices(record, g->Tick);
    g->Surface = &blank;
    g->Devices = &devices;
    StartUp(*g);
    ReplayCheck check(record, file);
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int32_t i = 0; i < 1000; ++i) {
                      RunTick(*g);
                      check.AfterTick(*g);
                  }
              }),
              0);
    EXPECT_FALSE(check.Drifted()) << check.Report();
    EXPECT_EQ(check.CheckpointsMatched(), record.Checkpoints.size());
    // Pins the number, since the comparison above would also hold with no checkpoints at all.
    EXPECT_EQ(record.Checkpoints.size(), 10u);
    std::remove(file.c_str());
}

// Nor does watching the game for its statistics, at the worst load, samples and all, nor
// drawing the end screen over it, graphs and all.
TEST(Allocation, NoneWhileTheStatisticsWatchTheWorstLoad) {
    NullCanvas blank;
    BusyGame game(blank, true, 2000);
    auto stats = std::make_unique<GameStatistics>();
    stats->Start(*game.g);
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int32_t i = 0; i < 2000; ++i) {
                      RunTick(*game.g);
                      stats->AfterTick(*game.g);
                  }
              }),
              0);
    // One sample for each whole second of ticks, and one more.
    EXPECT_EQ(stats->SampleCount(), 2000 / GameStatistics::TicksPerSecond + 1);
    auto picture = std::make_unique<PixelCanvas>();
    // A window of its own, so that a failure tells drawing apart from watching.
    EXPECT_EQ(AllocationsDuring([&] { DrawEndScreen(*picture, *game.g, *stats, "N  new game"); }),
              0);
    // Players count from 1, so the last number is included. Some losses must have been seen, or
    // the totals were never exercised.
    int32_t lost = 0;
    for (uint8_t p = 1; p <= GameStatistics::MaxPlayers; ++p)
        lost += stats->Totals(p).Lost;
    EXPECT_GT(lost, 0);
}

// The window's loop adds nothing either: pausing, losing the focus, the notice drawn for real,
// and a replay watched at its speeds, stepped, seeked forward and shown with its bar.
TEST(Allocation, NoneInTheWindowsLoopWhilePlayingPausedOrWatching) {
    auto picture = std::make_unique<PixelCanvas>();
    NullCanvas blank;
    BusyGame busy(blank, false, 2000);
    {
        FakeHost host;
        host.CursorShownAt.reserve(16);
        // Two pauses, from 3000 to 4000 and from 9000 to 11000: 3 seconds.
        for (const uint32_t at : {3000u, 4000u, 9000u, 11000u})
            host.KeyAt(at, KeyP);
        // Play stops when the focus goes and its return alone does not resume it; the pause key at
        // 22000 does. That adds 2 seconds to the 3 above.
        host.FocusAt(20000, false);
        host.FocusAt(21000, true);
        host.KeyAt(22000, KeyPause);
        host.CloseAfter = 30000;
        WindowSession session(host, *picture, busy.devices);
        session.PlayOn(std::move(busy.g), nullptr);
        EXPECT_EQ(AllocationsDuring([&] { RunSession(session, host); }), 0);
        // 29 seconds after the first, 5 of them paused: about 960 ticks.
        EXPECT_GT(session.CurrentGame().Tick, 900);
        // An upper bound as well, so that a pause which failed to hold would show as extra ticks.
        EXPECT_LE(session.CurrentGame().Tick, 24000 / 25);
    }
    FakeHost host;
    host.CursorShownAt.reserve(16);
    const std::pair<uint32_t, uint8_t> keys[] = {
        {2000, KeyDigit2}, {4000, KeySpace}, {4600, KeyPeriod}, {5200, KeyPeriod},
        {5800, KeyRight},  {6400, KeySpace}, {7000, KeyDigit4},
    };
    for (const auto& [at, key] : keys)
        host.KeyAt(at, key);
    host.CloseAfter = 12000;
    NoInputDevices viewer;
    WindowSession session(host, *picture, viewer);
    // The first session took busy.g, but the script stayed behind, and a new game plays it.
    session.Watch(std::make_unique<Game>(), busy.script, "busy", nullptr);
    EXPECT_EQ(AllocationsDuring([&] { RunSession(session, host); }), 0);
    // At 25 ms a tick, 12 seconds give at most 480 ticks, so only the faster speeds and the seek
    // can get this far.
    EXPECT_GT(session.CurrentGame().Tick, 2000);
}

// Nor does the end screen over a game lost, shown, paused, hidden and shown again, with the
// summary of a record being watched.
TEST(Allocation, NoneInTheWindowsLoopOverTheEndScreen) {
    auto picture = std::make_unique<PixelCanvas>();
    NullCanvas blank;
    BusyGame busy(blank, false, 6000);
    FakeHost host;
    host.CursorShownAt.reserve(16);
    // Taken before the pointer is moved: the move hands over ownership and leaves the game at the
    // same address.
    Game& g = *busy.g;
    // Losing the core unit happens inside the counted run. InGame keeps a further call during tick
    // 200 from destroying it again once the player is out.
    host.OnEvents = [&] {
        if (g.Tick == 200 && g.Players[1].InGame)
            DestroyUnit(g, g.Players[1].CoreUnit);
    };
    const std::pair<uint32_t, uint8_t> keys[] = {
        {12000, KeyP},
        {13000, KeyP},
        {14000, KeySpace},
        {16000, KeySpace},
    };
    for (const auto& [at, key] : keys)
        host.KeyAt(at, key);
    host.CloseAfter = 20000;
    WindowSession session(host, *picture, busy.devices);
    session.PlayOn(std::move(busy.g), nullptr);
    EXPECT_EQ(AllocationsDuring([&] { RunSession(session, host); }), 0);
    EXPECT_TRUE(session.ShowingGameOver());
    // The game ran on well past the loss at tick 200.
    EXPECT_GT(g.Tick, 600);

    // A fresh host without the OnEvents hook, so this run is steered by the script and one key.
    FakeHost watching;
    watching.CursorShownAt.reserve(16);
    watching.KeyAt(3000, KeyS);
    watching.CloseAfter = 6000;
    NoInputDevices viewer;
    WindowSession replay(watching, *picture, viewer);
    replay.Watch(std::make_unique<Game>(), busy.script, "busy", nullptr);
    EXPECT_EQ(AllocationsDuring([&] { RunSession(replay, watching); }), 0);
}

}  // namespace
