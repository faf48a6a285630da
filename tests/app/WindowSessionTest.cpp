// The game's loop in the window, and pausing it: the pace of the ticks, what ends the game, and
// a pause that the game never notices.
#include "app/WindowSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "app/FakeWindow.h"
#include "app/InputRecorder.h"
#include "app/Records.h"
#include "app/StateDump.h"
#include "interface/FakeInputDevices.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

struct PlayFixture : ::testing::Test {
    std::unique_ptr<FakeHost> host;
    PictureCanvas picture;
    FakeInputDevices devices;
    std::unique_ptr<WindowSession> session;
    std::vector<uint32_t> tickStarts;       // the clock at each tick's keyboard poll
    std::vector<uint32_t> tickCosts;        // ms the n-th tick takes, from its keyboard poll on
    std::vector<std::string> noticesShown;  // a line for each picture presented over a pause

    // A session playing a fresh game in a window that opens at `start` on the clock.
    Game& Play(uint32_t start, InputRecorder* recorder = nullptr) {
        session.reset();
        host = std::make_unique<FakeHost>(start);
        session = std::make_unique<WindowSession>(*host, picture, devices);
        devices.OnReadKeyboard = [this] {
            const int32_t tick = session->CurrentGame().Tick;
            if (static_cast<size_t>(tick) != tickStarts.size() + 1)
                return;  // not a tick's poll
            tickStarts.push_back(host->Now);
            const size_t n = tickStarts.size() - 1;
            host->Now += n < tickCosts.size() ? tickCosts[n] : 0;
        };
        host->OnPresent = [this] {
            if (picture.Shows("Paused - press P to resume"))
                noticesShown.push_back(std::to_string(host->Now));
        };
        session->Play(std::make_unique<Game>(), recorder);
        return session->CurrentGame();
    }
    // A session in a window that opens at 0 on the clock, playing `game` into `record`, which
    // was made for it first: a recorder follows the tick counter of the game it records.
    Game& PlayRecorded(std::unique_ptr<Game> game, InputRecorder& record) {
        session.reset();
        host = std::make_unique<FakeHost>(0);
        session = std::make_unique<WindowSession>(*host, picture, devices);
        session->Play(std::move(game), &record);
        return session->CurrentGame();
    }
    void Run() { RunSession(*session, *host); }
};

std::vector<uint32_t> Gaps(const std::vector<uint32_t>& times) {
    std::vector<uint32_t> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

TEST_F(PlayFixture, TicksBeginOneSecondAfterLoadThenEvery25Ms) {
    Game& g = Play(5000);
    host->CloseAfter = 1110;
    Run();
    // Nothing moves for the first second; then the cursor is hidden and the tick clock starts.
    EXPECT_EQ(host->CursorHiddenAt, 6000u);
    ASSERT_EQ(tickStarts.size(), 4u);
    EXPECT_EQ(tickStarts.front(), 6025u);
    EXPECT_EQ(Gaps(tickStarts), (std::vector<uint32_t>{25, 25, 25}));
    EXPECT_EQ(g.Tick, 4);
    EXPECT_EQ(g.TickCount, 4);
    EXPECT_EQ(picture.Frames, 4);
}

TEST_F(PlayFixture, PassesThirtyMsApartRunOneTickEach) {
    Play(0);
    host->PassCost = 30;
    host->CloseAfter = 1000 + 30 * 20;
    Run();
    ASSERT_GE(tickStarts.size(), 15u);
    for (uint32_t gap : Gaps(tickStarts))
        ASSERT_EQ(gap, 30u);
}

TEST_F(PlayFixture, ASlowTickIsFollowedByOneTickNotByTheMissedOnes) {
    Play(0);
    tickCosts = {0, 80, 0, 0};
    host->CloseAfter = 1200;
    Run();
    const std::vector<uint32_t> gaps = Gaps(tickStarts);
    ASSERT_GE(gaps.size(), 4u);
    EXPECT_EQ(gaps[0], 25u);
    EXPECT_EQ(gaps[1], 80u);  // the slow tick
    EXPECT_EQ(gaps[2], 25u);
    EXPECT_EQ(gaps[3], 25u);
}

TEST_F(PlayFixture, KeepsTickingAcrossTheWrapOfTheClock) {
    Play(0xFFFFFFFFu - 1100);
    host->CloseAfter = 1400;
    Run();
    ASSERT_GE(tickStarts.size(), 10u);
    EXPECT_GT(tickStarts.front(), 0xFFFF0000u);
    EXPECT_LT(tickStarts.back(), 1000u);
    for (uint32_t gap : Gaps(tickStarts))
        ASSERT_EQ(gap, 25u);
}

TEST_F(PlayFixture, WaitsBetweenTicksInsteadOfSpinning) {
    Play(0);
    host->CloseAfter = 1000 + 25 * 100 + 1;
    Run();
    ASSERT_EQ(tickStarts.size(), 100u);
    // One pass that waits and one that ticks, per tick, plus the first second's.
    EXPECT_LE(host->Passes, 2 * 100 + 4);
    EXPECT_LE(host->Waits, 100 + 2);
}

// The game is left as the player last saw it, the state its record ends on: a dump of it after
// the end is the record's last checkpoint.
TEST_F(PlayFixture, ClosingTheWindowEndsTheGameWhereItsRecordEnds) {
    const std::filesystem::path file = TempFile("closed-record.txt");
    for (const uint32_t closeAfter : {1110u, 500u}) {
        auto game = std::make_unique<Game>();
        InputRecorder record(game->Tick);
        std::string error;
        std::filesystem::remove(file);
        ASSERT_TRUE(record.Create(file.string(), error)) << error;
        session.reset();
        host = std::make_unique<FakeHost>(0);
        session = std::make_unique<WindowSession>(*host, picture, devices);
        devices.Releases = 0;
        session->Play(std::move(game), &record);
        Game& g = session->CurrentGame();
        host->CloseAfter = closeAfter;
        Run();
        EXPECT_EQ(session->Ended(), SessionEnd::Closed);
        EXPECT_EQ(g.Tick, closeAfter < 1000 ? 0 : 4) << "no tick in the first second";
        EXPECT_TRUE(host->Closed);
        EXPECT_TRUE(host->CursorShown);
        EXPECT_EQ(devices.Releases, 1) << "the keyboard let go";
        EXPECT_FALSE(g.Quitting);
        ASSERT_TRUE(CloseRecord(record, g, std::cerr));
        if (g.Tick == 0)
            continue;  // a record without a tick has no checkpoint
        const InputScript recorded = ParseRecord(ReadFile(file));
        ASSERT_FALSE(recorded.Checkpoints.empty());
        EXPECT_EQ(recorded.Checkpoints.back().Tick, g.Tick);
        EXPECT_EQ(recorded.Checkpoints.back().Hash, StateHash(g));
        EXPECT_FALSE(recorded.EndQuit);
    }
    std::filesystem::remove(file);
}

TEST_F(PlayFixture, QuittingInsideATickEndsItAndTheLoop) {
    Game& g = Play(0);
    devices.OnReadKeyboard = [&] {
        if (g.Tick == 3)
            QuitGame(g);
    };
    Run();
    EXPECT_EQ(session->Ended(), SessionEnd::Quit);
    EXPECT_EQ(g.Tick, 3);
    // The quitting tick draws nothing and is not presented; the empty picture before the first
    // tick is.
    EXPECT_EQ(picture.Frames, 2);
    EXPECT_EQ(host->Presents, 1 + 2);
    EXPECT_TRUE(host->Closed);
    EXPECT_TRUE(host->CursorShown);
    EXPECT_EQ(devices.Releases, 1);
}

TEST_F(PlayFixture, POrPauseStopsTheTicksAndTheInputAndShowsTheNotice) {
    for (const uint8_t key : {KeyP, KeyPause}) {
        tickStarts.clear();
        noticesShown.clear();
        devices.KeyboardReads = 0;
        Game& g = Play(0);
        host->KeyAt(1500, key);
        host->KeyAt(3500, key);
        host->CloseAfter = 4000;
        Run();
        // Ticks up to the pause, none for the two seconds of it, then on at once.
        ASSERT_FALSE(tickStarts.empty());
        EXPECT_EQ(tickStarts.front(), 1025u);
        size_t resumed = 0;
        while (resumed < tickStarts.size() && tickStarts[resumed] < 1500)
            ++resumed;
        ASSERT_LT(resumed, tickStarts.size());
        EXPECT_EQ(tickStarts[resumed - 1], 1475u);
        EXPECT_EQ(tickStarts[resumed], 3500u);
        EXPECT_EQ(g.Tick, 19 + 20);
        // The game read no input while paused: one keyboard poll a tick.
        EXPECT_EQ(devices.KeyboardReads, g.Tick);
        // The notice once, over the last picture; the cursor shown for the pause alone.
        EXPECT_EQ(noticesShown, std::vector<std::string>{"1500"});
        ASSERT_GE(host->CursorShownAt.size(), 1u);
        EXPECT_EQ(host->CursorShownAt.front(), 1500u);
        EXPECT_EQ(host->CursorHiddenAt, 3500u);
    }
}

TEST(PlayAgain, ANewSessionMadeBeforeTheOldOneGoesStillHearsP) {
    // Playing again in the same window: the old session going must not silence the new one.
    FakeHost host;
    PictureCanvas picture;
    FakeInputDevices devices;
    auto old = std::make_unique<WindowSession>(host, picture, devices);
    old->Play(std::make_unique<Game>(), nullptr);
    WindowSession again(host, picture, devices);
    old.reset();
    again.Play(std::make_unique<Game>(), nullptr);
    host.KeyAt(1500, KeyP);
    host.CloseAfter = 2000;
    RunSession(again, host);
    EXPECT_TRUE(again.Paused());
    EXPECT_EQ(again.CurrentGame().Tick, 19);
}

TEST_F(PlayFixture, APauseDuringTheFirstSecondHoldsTheGameAtItsStart) {
    Game& g = Play(0);
    host->KeyAt(400, KeyP);
    host->CloseAfter = 3000;
    Run();
    EXPECT_EQ(g.Tick, 0);
    EXPECT_EQ(noticesShown, std::vector<std::string>{"1000"});
}

TEST_F(PlayFixture, LosingTheFocusPausesAndWhatWasHeldCountsAsReleasedOnResuming) {
    constexpr uint8_t Held = KeyRight;
    Game& g = Play(0);
    // The player holds Right and the left button from the start, and through the pause; lets
    // go of both at 4000 and holds them again from 4500.
    host->OnEvents = [&] {
        const bool held = host->Now < 4000 || host->Now >= 4500;
        devices.Keys[Held] = held ? DownBit : 0;
        devices.Mouse.Buttons[MouseLeft] = held ? DownBit : 0;
    };
    host->FocusAt(1500, false);
    host->FocusAt(2500, true);
    host->KeyAt(3000, KeyP);
    struct Seen {
        uint32_t at;
        bool key, button;
    };
    std::vector<Seen> seen;
    int frames = 0;
    host->OnPresent = [&] {
        if (picture.Frames > frames)
            seen.push_back({host->Now, g.Keys[Held], g.MouseButtons[MouseLeft]});
        frames = picture.Frames;
    };
    host->CloseAfter = 5000;
    Run();
    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen) {
        // Focus coming back at 2500 leaves the game paused until P.
        EXPECT_FALSE(s.at >= 1500 && s.at < 3000) << s.at;
        const bool expected = s.at < 1500 || s.at >= 4500;
        EXPECT_EQ(s.key, expected) << s.at;
        EXPECT_EQ(s.button, expected) << s.at;
    }
}

// The ways out never need P first: over a paused game Escape and Alt+F4 (either Alt) close the
// window, as closing it does; playing, the game reads them as its own keys and quits by itself.
TEST_F(PlayFixture, EscapeAndAltF4EndAPausedGameAsClosingTheWindowDoes) {
    struct Case {
        const char* what;
        bool paused;
        uint8_t alt;  // held with the key, or 0
        uint8_t key;
        SessionEnd ends;
    };
    const Case cases[] = {
        {"paused, Escape", true, 0, KeyEscape, SessionEnd::Closed},
        {"paused, Alt+F4", true, KeyLeftAlt, KeyF4, SessionEnd::Closed},
        {"paused, right Alt+F4", true, KeyRightAlt, KeyF4, SessionEnd::Closed},
        {"paused, F4 alone", true, 0, KeyF4, SessionEnd::None},
        {"paused, Alt+F3", true, KeyLeftAlt, KeyF3, SessionEnd::None},
        {"playing, Alt+F4", false, KeyLeftAlt, KeyF4, SessionEnd::Quit},
        {"playing, Escape", false, 0, KeyEscape, SessionEnd::Quit},
    };
    for (const Case& c : cases) {
        devices.Keys.fill(0);
        Game& g = Play(0);
        if (c.paused)
            host->KeyAt(1200, KeyP);
        // The keys go down at 1500, held as the player holds them, and the press is told.
        host->OnEvents = [&] {
            if (host->Now < 1500)
                return;
            if (c.alt != 0)
                devices.Keys[c.alt] = 0x80;
            devices.Keys[c.key] = 0x80;
        };
        host->KeyAt(1500, c.key);
        host->CloseAfter = 3000;
        Run();
        const uint32_t endedAt = host->Now - host->Start;
        if (c.ends == SessionEnd::None) {
            // Nothing but the window closing at 3000 ended it, and it stayed paused till then.
            EXPECT_GE(endedAt, 3000u) << c.what;
            EXPECT_TRUE(session->Paused()) << c.what;
            continue;
        }
        EXPECT_EQ(session->Ended(), c.ends) << c.what;
        EXPECT_LT(endedAt, 2100u) << c.what;
        EXPECT_TRUE(host->Closed) << c.what;
        if (c.paused) {
            EXPECT_EQ(g.Tick, 7) << c.what << ": no tick runs after the pause";
        }
    }
}

TEST_F(PlayFixture, PAndPauseNeverReachTheGame) {
    Game& g = Play(0);
    devices.Keys[KeyP] = devices.Keys[KeyPause] = devices.Keys[KeyRight] = DownBit;
    host->CloseAfter = 1200;
    Run();
    ASSERT_GT(g.Tick, 0);
    EXPECT_FALSE(g.Keys[KeyP]);
    EXPECT_FALSE(g.Keys[KeyPause]);
    EXPECT_TRUE(g.Keys[KeyRight]);
}

TEST(PlayerInput, TheMouseMovedDuringAPauseDoesNotMoveTheCursor) {
    // A mouse that sums its motion between reads, as the platforms' do.
    class SummingMouse final : public InputDevices {
      public:
        int32_t Pending = 0;
        bool AcquireKeyboard() override { return true; }
        bool AcquireMouse() override { return true; }
        bool ReadKeyboard(std::array<uint8_t, 256>& keys) override {
            keys.fill(0);
            return true;
        }
        bool ReadMouse(MouseReading& mouse) override {
            mouse = MouseReading{};
            mouse.DX = std::exchange(Pending, 0);
            return true;
        }
        void PinSystemCursor() override {}
        void ReleaseKeyboard() override {}
    } mouse;
    FakeHost host;
    PictureCanvas picture;
    WindowSession session(host, picture, mouse);
    session.Play(std::make_unique<Game>(), nullptr);
    const Game& g = session.CurrentGame();
    // Two counts to the right at every event pass, two passes a tick; paused from 1500 to 2500.
    host.OnEvents = [&] { mouse.Pending += 2; };
    host.KeyAt(1500, KeyP);
    host.KeyAt(2500, KeyP);
    std::vector<float> shown;  // the cursor in the paused picture, then in the next two
    host.OnPresent = [&] {
        if ((session.Paused() && shown.empty()) || (!session.Paused() && !shown.empty()))
            shown.push_back(g.CursorX);
    };
    host.CloseAfter = 2530;
    RunSession(session, host);
    // The first tick after the pause finds no motion; the next its two passes' four counts.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(shown[2], shown[0] + 4);
}

// The player's input, the same at each tick however the ticks fall in time: Right held, the
// mouse moving, a selection drag, and a Plasma Tank ordered with Alt+3.
void BusyPlayer(FakeInputDevices& devices, int32_t tick) {
    devices.Keys.fill(0);
    devices.Keys[KeyRight] = tick >= 20 && tick < 60 ? DownBit : 0;
    devices.Keys[KeyLeftAlt] = devices.Keys[KeyDigit3] = tick == 150 ? DownBit : 0;
    devices.Mouse.DX = tick >= 10 && tick < 40 ? 3 : 0;
    devices.Mouse.DY = tick >= 10 && tick < 40 ? 2 : 0;
    devices.Mouse.Buttons[MouseLeft] = tick >= 100 && tick < 110 ? DownBit : 0;
}

TEST_F(PlayFixture, AGamePausedAgainAndAgainIsTheGameNeverPausedAndItsRecordReplaysSo) {
    constexpr int32_t Ticks = 300;
    struct Playthrough {
        std::vector<std::pair<uint32_t, uint8_t>> keys;
        uint64_t hash = 0;
        std::string record;
    };
    std::vector<Playthrough> runs(2);
    runs[1].keys = {{1200, KeyP}, {1300, KeyP}, {2000, KeyPause}, {4100, KeyPause},
                    {5000, KeyP}, {5005, KeyP}, {6500, KeyP},     {6510, KeyP}};
    const std::filesystem::path file = TempFile("paused-record.txt");
    for (Playthrough& run : runs) {
        tickStarts.clear();
        // The recorder follows the game's tick counter, so it is made for the game it records.
        auto game = std::make_unique<Game>();
        std::string error;
        InputRecorder record(game->Tick);
        std::filesystem::remove(file);
        ASSERT_TRUE(record.Create(file.string(), error)) << error;
        session.reset();
        host = std::make_unique<FakeHost>(0);
        session = std::make_unique<WindowSession>(*host, picture, devices);
        Game& g = *game;
        devices.OnReadKeyboard = [&] { BusyPlayer(devices, g.Tick); };
        for (const auto& [at, key] : run.keys)
            host->KeyAt(at, key);
        // The game as the player last saw it: the window closes, which quits it, after that.
        host->StillOpen = [&] {
            if (g.Tick < Ticks)
                return true;
            run.hash = StateHash(g);
            return false;
        };
        session->Play(std::move(game), &record);
        RunSession(*session, *host);
        ASSERT_EQ(g.Tick, Ticks);
        ASSERT_TRUE(CloseRecord(record, g, std::cerr));
        run.record = ReadFile(file);
    }
    EXPECT_EQ(runs[1].hash, runs[0].hash);
    EXPECT_EQ(runs[1].record, runs[0].record);

    // And played back from its record, it is the same game.
    const InputScript script = ParseRecord(runs[1].record);
    EXPECT_EQ(script.Checkpoints.back().Hash, runs[0].hash);
    EXPECT_EQ(StateHash(*ReplayWhole(script)), runs[0].hash);
    std::filesystem::remove(file);
}

// A pause or a loss of focus writes what was played at once, whatever the second: the player
// may leave the game so for good.
TEST_F(PlayFixture, APauseOrALossOfFocusWritesTheRecordAtOnce) {
    devices.Mouse.DX = 1;  // a line in the record every tick
    for (const bool byFocus : {false, true}) {
        const std::filesystem::path file = TempFile("paused-now.txt");
        std::filesystem::remove(file);
        auto game = std::make_unique<Game>();
        InputRecorder record(game->Tick);
        std::string error;
        ASSERT_TRUE(record.Create(file.string(), error)) << error;
        Game& g = PlayRecorded(std::move(game), record);
        // At 1000 ms + 17 ticks the record has not been written since its heading.
        if (byFocus)
            host->FocusAt(1000 + 17 * 25 + 5, false);
        else
            host->KeyAt(1000 + 17 * 25 + 5, KeyP);
        int32_t pausedAt = 0;
        std::string written;
        host->StillOpen = [&] {
            if (session->Paused() && pausedAt == 0) {
                pausedAt = g.Tick;
            } else if (pausedAt != 0 && written.empty()) {
                written = ReadFile(file);
                return false;
            }
            return true;
        };
        Run();
        EXPECT_EQ(pausedAt, 17) << byFocus;
        const InputScript onDisk = ParseRecord(written);
        EXPECT_EQ(onDisk.LastTick(), 17) << byFocus << "\n" << written;
        ASSERT_TRUE(CloseRecord(record, g, std::cerr));
        std::filesystem::remove(file);
    }
}

#ifndef _WIN32
// A record that cannot be written is said over the picture at once, paused or not, while the
// game goes on; when it can be again, that is said for a while too. (Windows lets no folder go
// that holds an open file.)
TEST_F(PlayFixture, ANoticeSaysAtOnceThatTheGameCannotBeSavedAndThatItIsAgain) {
    const std::filesystem::path folder = TempFile("notice");
    const std::filesystem::path file = folder / "game.txt";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    devices.Mouse.DX = 1;  // a line in the record every tick
    auto game = std::make_unique<Game>();
    InputRecorder record(game->Tick);
    std::string error;
    ASSERT_TRUE(record.Create(file.string(), error)) << error;
    Game& g = PlayRecorded(std::move(game), record);
    // The folder goes at tick 20; the game is paused at tick 100, the folder comes back while it
    // is, and play goes on.
    host->OnEvents = [&] {
        if (g.Tick == 20)
            std::filesystem::remove_all(folder);
        if (host->Now == 5000)
            std::filesystem::create_directories(folder);
    };
    host->KeyAt(1000 + 100 * 25, KeyP);
    host->KeyAt(6000, KeyP);
    host->CloseAfter = 9500;
    struct Shown {
        uint32_t at;
        int32_t tick;
        std::string notice;
    };
    std::vector<Shown> shown;
    host->OnPresent = [&] {
        std::string notice;
        for (const std::string& text : picture.Texts)
            if (text.rfind("The game ", 0) == 0)
                notice = text;
        if (shown.empty() || shown.back().notice != notice)
            shown.push_back({host->Now, g.Tick, notice});
    };
    Run();
    ASSERT_TRUE(CloseRecord(record, g, std::cerr));
    // Said from the first flush after the folder went, paused or not, until it came back; then
    // for three seconds of play after.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].notice, "");
    EXPECT_EQ(shown[1].tick, InputRecorder::FlushEvery);
    EXPECT_EQ(shown[1].notice, "The game cannot be saved: No such file or directory");
    EXPECT_EQ(shown[2].notice, "The game is saved again");
    EXPECT_EQ(shown[2].tick, shown[1].tick + 60 - 1);  // still paused, since tick 99
    EXPECT_GE(shown[2].at, 5000u);
    EXPECT_LT(shown[2].at, 5000u + WindowSession::PausedWait + 1);
    EXPECT_EQ(shown[3].notice, "");
    EXPECT_GE(shown[3].at, shown[2].at + 3000);
    // And nothing of the game was lost: every tick's line is there, and it replays whole.
    const InputScript saved = ParseRecord(ReadFile(file));
    EXPECT_EQ(saved.EndTick, g.Tick);
    std::set<int32_t> moved;
    for (const ScriptEvent& e : saved.Events)
        moved.insert(e.Tick);
    for (int32_t tick = 1; tick <= shown[2].tick; ++tick)
        EXPECT_EQ(moved.count(tick), 1u) << tick;
    EXPECT_EQ(ReplayWhole(saved)->Tick, g.Tick);
    std::filesystem::remove_all(folder);
}
#endif

// A game that could not be given a record is said to be played unsaved, from its first picture.
TEST_F(PlayFixture, AGameThatCannotBeSavedSaysSoFromItsFirstPicture) {
    Play(0);
    session->NotSaved("/home/kel: cannot make the folder of the saved games: Permission denied");
    std::vector<std::string> second;
    host->OnPresent = [&] {
        if (picture.Shows("This game is not saved: it is played all the same"))
            second.push_back(picture.Texts.back());
    };
    host->CloseAfter = 1200;
    Run();
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(),
              "/home/kel: cannot make the folder of the saved games: Permission denied");
}

// A --scale lowered to fit the screen is said over the picture for the first seconds of play, in
// two lines, for the player who started the game from the desktop and sees no standard error.
TEST_F(PlayFixture, HowTheWindowOpenedIsSaidOverThePictureForItsFirstSeconds) {
    Play(0);
    session->ShowWindowNote(
        "--scale 3 does not fit the screen of 1280 x 1024: the window starts at 2x");
    std::vector<uint32_t> shown;
    host->OnPresent = [&] {
        if (picture.Shows("--scale 3 does not fit the screen of 1280 x 1024")) {
            EXPECT_TRUE(picture.Shows("the window starts at 2x")) << host->Now;
            shown.push_back(host->Now);
        }
    };
    host->CloseAfter = WindowSession::WindowNoteShownFor + 2000;
    Run();
    ASSERT_FALSE(shown.empty());
    EXPECT_LT(shown.front(), WindowSession::StartDelay + 100);
    EXPECT_GE(shown.back(), WindowSession::WindowNoteShownFor - 100);
    EXPECT_LT(shown.back(), WindowSession::WindowNoteShownFor);
}

}  // namespace
