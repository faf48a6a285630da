// The end of a game in the window: the end screen once the game is decided and its defeat
// message read, its keys (N a new game, R this game again, Space the field, Escape out, P the
// pause), a new game from the pause, and the summary of a record being watched.
#include "app/GameOver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "TestFiles.h"
#include "app/EndScreen.h"
#include "app/EndScreenDrawing.h"
#include "app/FakeWindow.h"
#include "app/FileNames.h"
#include "app/GameStatistics.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/ReplayControl.h"
#include "app/ScreenshotName.h"
#include "app/ScriptedInput.h"
#include "app/StateDump.h"
#include "app/WindowKeys.h"
#include "app/WindowSession.h"
#include "raster/PixelCanvas.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

constexpr uint32_t StartDelay = WindowSession::StartDelay;
constexpr uint32_t Tick = WindowSession::TickInterval;

// What the player does, tick by tick: a quick click on the human Core, which sits at view
// (500, 280) at the opening, then Delete held until it is gone.
constexpr const char* SelfDestruct =
    "2 mouse 500 280\n"
    "4 button 0 down\n"
    "5 button 0 up\n"
    "8 key Delete down\n"
    "20 key Delete up\n";

InputScript Parse(const std::string& text) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(ParseInputScript(text, "player", script, error)) << error;
    return script;
}

// The state hash after `ticks` of the opening with nobody at the controls.
uint64_t OpeningHash(int32_t ticks) {
    auto g = std::make_unique<Game>();
    NoInputDevices nobody;
    NullCanvas blank;
    g->Devices = &nobody;
    g->Surface = &blank;
    StartUp(*g);
    for (int32_t i = 0; i < ticks; ++i)
        RunTick(*g);
    return StateHash(*g);
}

// A window whose player plays `script`; the session's game is `game`, its record `recorder`.
struct Window {
    std::unique_ptr<Game> game = std::make_unique<Game>();
    Game& g = *game;
    InputScript script;
    ScriptedInput player;
    FakeHost host;
    PictureCanvas picture;
    std::ostringstream said;
    PixelCanvas shot;  // what F12 saves
    WindowKeys windowKeys{host, &shot, said};
    WindowSession session{host, picture, player};

    explicit Window(const std::string& playerScript)
        : script(Parse(playerScript)), player(script, g.Tick) {
        session.UseWindowKeys(windowKeys);
    }

    void Play(InputRecorder* recorder = nullptr) { session.Play(std::move(game), recorder); }
    uint32_t Elapsed() const { return host.Now - host.Start; }
    // Runs the session's passes, as the window's loop does, until `done` holds or the clock
    // reaches `until` ms after the start; false once the session is over.
    bool RunUntil(uint32_t until, const std::function<bool()>& done = nullptr) {
        while (Elapsed() < until && !(done && done())) {
            const std::optional<uint32_t> wait = session.Pass();
            if (!wait)
                return false;
            if (*wait > 0)
                host.WaitForEventOrTimeout(std::min(*wait, until - Elapsed()));
        }
        return true;
    }
    // A key pressed now.
    void Press(uint8_t code) { host.KeyAt(Elapsed(), code); }
};

// A record in a file of the test's own, removed with it.
struct Record {
    std::filesystem::path file;
    std::unique_ptr<InputRecorder> recorder;

    Record(const std::string& name, const int32_t& tick) : file(TempFile(name)) {
        recorder = std::make_unique<InputRecorder>(tick);
        std::string error;
        // Whatever an earlier run left under the name is the test's own.
        EXPECT_TRUE(recorder->Create(file.string(), error, RecordWriter::Existing::Replace))
            << error;
    }
    // Closed first: an open file cannot be removed everywhere.
    ~Record() {
        recorder.reset();
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    InputScript Read() {
        std::string error;
        EXPECT_TRUE(recorder->Close(error)) << error;
        InputScript script;
        EXPECT_TRUE(LoadInputScript(file.string(), script, error)) << error;
        return script;
    }
};

TEST(GameOver, ADefeatShowsTheEndScreenWithinTenSecondsAndNStartsTheOpeningAfresh) {
    Window w(SelfDestruct);
    Record first("first-game.txt", w.g.Tick);
    std::unique_ptr<Record> second;
    w.session.RecordNewGames([&](const int32_t& tick, std::string&) {
        second = std::make_unique<Record>("second-game.txt", tick);
        return second->recorder.get();
    });
    w.Play(first.recorder.get());
    w.RunUntil(10000, [&] { return w.session.ShowingGameOver(); });
    ASSERT_TRUE(w.session.ShowingGameOver()) << "tick " << w.g.Tick;
    EXPECT_FALSE(w.g.Players[w.g.HumanPlayer].InGame);
    EXPECT_EQ(OutcomeOf(w.g, w.session.Statistics()), GameOutcome::Defeat);
    // The defeat's message is read first: the screen comes three seconds after it.
    const int32_t defeatedAt = w.session.Statistics().DefeatedAt(w.g.HumanPlayer);
    EXPECT_EQ(w.g.Tick, defeatedAt + LivePlay::EndScreenDelay);
    const uint32_t shownAt = w.host.Now;
    EXPECT_LT(shownAt - w.host.Start, 10000u);
    w.RunUntil(w.Elapsed() + 100);
    EXPECT_TRUE(w.picture.HasBox(end_screen::PanelColour)) << "the end screen over the field";
    EXPECT_TRUE(w.picture.Shows(
        "N  new game      R  watch this game again      Space  hide      Esc  quit"));

    const int32_t endedAt = w.g.Tick;
    w.Press(KeyN);
    w.RunUntil(w.Elapsed() + StartDelay + 200 * Tick, [&] { return w.g.Tick == 100; });
    EXPECT_FALSE(w.session.ShowingGameOver());
    ASSERT_EQ(w.g.Tick, 100);
    EXPECT_TRUE(w.g.Players[w.g.HumanPlayer].InGame);
    EXPECT_EQ(StateHash(w.g), OpeningHash(100));
    EXPECT_EQ(w.session.Statistics().StartTick(), 0);
    EXPECT_EQ(w.session.Statistics().LastTick(), 100);

    // Each game has a record of its own: the first ends where N was pressed, the second starts
    // from the opening.
    ASSERT_NE(second, nullptr);
    const InputScript firstGame = first.Read();
    EXPECT_EQ(firstGame.EndTick, endedAt);
    const InputScript secondGame = second->Read();
    ASSERT_FALSE(secondGame.Checkpoints.empty());
    EXPECT_EQ(secondGame.Checkpoints.front().Tick, 100);
    EXPECT_EQ(secondGame.Checkpoints.front().Hash, OpeningHash(100));
}

// The title's pixels in its colour are those of the word alone, over the screen's panel.
bool TitleReads(const PixelCanvas& picture, const char* word, uint32_t colour) {
    auto alone = std::make_unique<PixelCanvas>();
    end_screen::DrawLargeText(*alone, 400, end_screen::TitleTop, word, colour);
    for (int32_t y = end_screen::PanelTop; y < end_screen::TitleTop + 48; ++y) {
        for (int32_t x = end_screen::PanelLeft; x < end_screen::PanelRight; ++x) {
            if ((alone->PixelAt(x, y) == colour) != (picture.PixelAt(x, y) == colour))
                return false;
        }
    }
    return true;
}

// Both computer Cores destroyed between two ticks: a fixture for a victory that would take long
// to play.
TEST(GameOver, AVictoryShowsVictory) {
    auto game = std::make_unique<Game>();
    Game& g = *game;
    NoInputDevices nobody;
    FakeHost host;
    auto picture = std::make_unique<PixelCanvas>();
    WindowSession session(host, *picture, nobody);
    session.Play(std::move(game), nullptr);
    host.OnEvents = [&] {
        if (g.Tick == 40 && g.Players[2].InGame) {
            for (uint8_t p = 2; p <= 3; ++p)
                DestroyUnit(g, g.Players[p].CoreUnit);
        }
    };
    host.StillOpen = [&] { return g.Tick < 40 + LivePlay::EndScreenDelay + 5; };
    RunSession(session, host);
    ASSERT_TRUE(session.ShowingGameOver());
    EXPECT_EQ(OutcomeOf(g, session.Statistics()), GameOutcome::Victory);
    EXPECT_TRUE(TitleReads(*picture, "Victory", end_screen::VictoryColour));
    EXPECT_FALSE(TitleReads(*picture, "Defeat", end_screen::DefeatColour));
}

// The pictures folder F12 saves into, made the test's own (on Linux by XDG_PICTURES_DIR, under
// Wine the prefix's own), or empty where it would be the player's.
std::filesystem::path PicturesFolderOfTheTest() {
#ifndef _WIN32
    static const std::filesystem::path pictures = TempFile("end-screen-pictures");
    setenv("XDG_PICTURES_DIR", pictures.string().c_str(), 1);
#endif
    std::string error;
    const std::filesystem::path folder = FilePath(PicturesFolder(error));
    const std::string temporary = std::filesystem::temp_directory_path().string();
    if (folder.empty() || folder.string().rfind(temporary, 0) != 0)
        return {};
    return folder;
}

// Each of the end screen's keys, pressed once it is up after a defeat, and the window's own keys.
TEST(GameOver, TheEndScreensKeys) {
    struct Row {
        const char* what;
        uint8_t key;
        bool recorded;
        std::function<void(Window&)> expect;
    };
    const Row rows[] = {
        {"Escape quits", KeyEscape, false,
         [](Window& w) {
             EXPECT_FALSE(w.RunUntil(w.Elapsed() + 100));
             EXPECT_EQ(w.session.Ended(), SessionEnd::Left);
         }},
        {"P pauses, and the pause says N starts a new game", KeyP, false,
         [](Window& w) {
             const int32_t tick = w.g.Tick;
             w.RunUntil(w.Elapsed() + 1000);
             EXPECT_TRUE(w.session.Paused());
             EXPECT_EQ(w.g.Tick, tick);
             EXPECT_TRUE(w.picture.Shows("N starts a new game"));
             EXPECT_TRUE(w.session.ShowingGameOver());
         }},
        {"Space hides the screen, and Space again shows it", KeySpace, false,
         [](Window& w) {
             w.RunUntil(w.Elapsed() + 100);
             EXPECT_FALSE(w.picture.HasBox(end_screen::PanelColour));
             EXPECT_TRUE(w.session.ShowingGameOver());
             w.Press(KeySpace);
             w.RunUntil(w.Elapsed() + 100);
             EXPECT_TRUE(w.picture.HasBox(end_screen::PanelColour));
         }},
        {"F11 toggles fullscreen, over the end screen as anywhere", KeyF11, false,
         [](Window& w) {
             w.RunUntil(w.Elapsed() + 100);
             EXPECT_EQ(w.host.FullscreenToggles, 1);
             EXPECT_TRUE(w.session.ShowingGameOver());
             EXPECT_FALSE(w.session.Paused());
             EXPECT_TRUE(w.picture.HasBox(end_screen::PanelColour));
         }},
        {"F12 saves the picture, over the end screen as anywhere", KeyF12, false,
         [](Window& w) {
             w.RunUntil(w.Elapsed() + 100);
             const std::string& notice = w.windowKeys.PictureNotice();
             ASSERT_EQ(notice.rfind("Picture saved: ", 0), 0u) << notice << w.said.str();
             std::filesystem::path saved = PicturesFolderOfTheTest();
             saved /= notice.substr(std::string("Picture saved: ").size());
             EXPECT_TRUE(std::filesystem::exists(saved)) << saved;
             EXPECT_TRUE(w.session.ShowingGameOver());
             EXPECT_FALSE(w.session.Paused());
             EXPECT_TRUE(w.picture.HasBox(end_screen::PanelColour));
         }},
        {"R without a record stays", KeyR, false,
         [](Window& w) {
             w.RunUntil(w.Elapsed() + 100);
             EXPECT_TRUE(w.session.ShowingGameOver());
             EXPECT_EQ(w.session.Replay(), nullptr);
         }},
        {"R watches the game again from its first tick, and its end screen comes back", KeyR, true,
         [](Window& w) {
             const int32_t ended = w.g.Tick;
             w.RunUntil(w.Elapsed() + 100);
             ASSERT_NE(w.session.Replay(), nullptr);
             EXPECT_FALSE(w.session.ShowingGameOver());
             EXPECT_LT(w.g.Tick, 10);
             w.RunUntil(w.Elapsed() + (ended + 10) * Tick,
                        [&] { return w.session.ShowingGameOver(); });
             EXPECT_TRUE(w.session.ShowingGameOver());
             EXPECT_EQ(w.g.Tick, ended);
             EXPECT_FALSE(w.session.Replay()->Check().Drifted());
             EXPECT_EQ(OutcomeOf(w.g, w.session.Statistics()), GameOutcome::Defeat);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (r.key == KeyF12 && PicturesFolderOfTheTest().empty())
            continue;  // the player's own pictures are never touched
        Window w(SelfDestruct);
        Record record("keys-game.txt", w.g.Tick);
        w.Play(r.recorded ? record.recorder.get() : nullptr);
        w.RunUntil(10000, [&] { return w.session.ShowingGameOver(); });
        ASSERT_TRUE(w.session.ShowingGameOver());
        w.RunUntil(w.Elapsed() + 100);
        w.Press(r.key);
        r.expect(w);
    }
    const std::filesystem::path pictures = PicturesFolderOfTheTest();
    if (!pictures.empty())
        std::filesystem::remove_all(pictures);
}

// N while paused, in the game and while watching a record, starts a new game there.
TEST(GameOver, NWhilePausedStartsANewGame) {
    for (const bool watching : {false, true}) {
        SCOPED_TRACE(watching ? "watching" : "playing");
        Window w("");
        const InputScript record = Parse("# end 2000\n");
        if (watching)
            w.session.Watch(std::move(w.game), record, "record", nullptr);
        else
            w.Play();
        w.RunUntil(StartDelay + 50 * Tick);
        ASSERT_GT(w.g.Tick, 40);
        w.Press(watching ? KeySpace : KeyP);
        w.RunUntil(w.Elapsed() + 100);
        ASSERT_TRUE(w.session.Paused());
        w.Press(KeyN);
        w.RunUntil(w.Elapsed() + StartDelay + 10 * Tick);
        EXPECT_FALSE(w.session.Paused());
        EXPECT_GT(w.g.Tick, 0);
        EXPECT_LT(w.g.Tick, 20);
        EXPECT_EQ(w.session.Statistics().StartTick(), 0);
    }
}

// S shows the summary of the record watched, up to the tick shown, and S again hides it.
TEST(GameOver, TheSummaryOfARecordBeingWatched) {
    Window w("");
    const InputScript record = Parse("# end 4000\n");
    w.session.Watch(std::move(w.game), record, "record", nullptr);
    w.RunUntil(StartDelay + 80 * Tick);
    w.Press(KeyS);
    w.RunUntil(w.Elapsed() + 2 * Tick);
    EXPECT_TRUE(w.picture.HasBox(end_screen::PanelColour));
    EXPECT_TRUE(w.picture.Shows("S  back to the replay"));
    const std::string time = "Game time " + std::string(end_screen::TimeText(w.g.Tick).View());
    EXPECT_TRUE(w.picture.Shows(time)) << time;
    EXPECT_EQ(w.session.Statistics().LastTick(), w.g.Tick);
    w.Press(KeyS);
    w.RunUntil(w.Elapsed() + 2 * Tick);
    EXPECT_FALSE(w.picture.HasBox(end_screen::PanelColour));
}

}  // namespace
