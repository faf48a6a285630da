// Playing on from a record: where it goes on, however its game ended, and a new record that
// holds the old game and the new play and replays whole.
#include "app/Resume.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/FakeWindow.h"
#include "app/InputRecorder.h"
#include "app/Records.h"
#include "app/WindowSession.h"
#include "interface/FakeInputDevices.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

// Plasma Tanks of the human player: on the field, under construction and waiting.
int PlasmaTanksOrdered(const Game& g) {
    int count = 0;
    for (const Unit& u : g.Units)
        count += u.Active == UnitActive && u.Owner == g.HumanPlayer && u.UnitType == PlasmaTank;
    const Production& queue = g.ProductionQueues[g.HumanPlayer];
    count += queue.Busy && queue.Building == PlasmaTank;
    for (int16_t i = 1; i <= queue.QueueCount; ++i)
        count += queue.Queue[i] == PlasmaTank;
    return count;
}

TEST(Resume, GoesOnFromTheLastTickOrFromBeforeWhatQuitTheGame) {
    struct Case {
        const char* name;
        const char* script;
        int32_t resumeTick;
    };
    // The Exit Game button is the second at the top right, from (775, 5), 20 pixels square; it
    // acts when its button goes up, so the game goes on from before the button went down.
    const Case cases[] = {
        {"Escape", "5 key Right down\n90 key Right up\n230 key Escape down\n", 229},
        {"Exit Game", "2 mouse 785 15\n150 button 0 down\n154 button 0 up\n", 149},
        {"the window closed", "5 key Right down\n90 key Right up\n# end 230\n", 230},
    };
    for (const Case& c : cases) {
        const InputScript record = ParseRecord(RecordOf(c.script));
        const ResumePoint point = FindResumePoint(record, "old.txt");
        EXPECT_FALSE(point.Drifted) << c.name << ": " << point.Report;
        EXPECT_EQ(point.Tick, c.resumeTick) << c.name;
        EXPECT_EQ(point.CheckpointsMatched, record.Checkpoints.size()) << c.name;

        // Played on from there with the player's hands off the keys and the mouse, the game
        // does not quit again.
        auto g = std::make_unique<Game>();
        NullCanvas blank;
        ReplayTo(*g, record, point.Tick, blank, nullptr);
        FakeInputDevices idle;
        g->Devices = &idle;
        g->Surface = &blank;
        for (int tick = 0; tick < 10 && !g->Quitting; ++tick)
            RunTick(*g);
        EXPECT_FALSE(g->Quitting) << c.name;
    }

    // A game that crashed left no end: it goes on from the record's last line.
    std::string crashed = RecordOf("5 key Right down\n90 key Right up\n# end 230\n");
    crashed.erase(crashed.find("# hash 230"));
    crashed += "226 mouse 4 4\n";
    EXPECT_EQ(FindResumePoint(ParseRecord(crashed), "old.txt").Tick, 226);
}

TEST(Resume, ARecordThatHasBecomeAnotherGameIsRefusedAtItsFirstDrift) {
    std::string text = RecordOf("5 key Right down\n90 key Right up\n# end 230\n");
    text.erase(text.find("90 key 205 up\n"), 14);
    const ResumePoint point = FindResumePoint(ParseRecord(text), "old.txt");
    EXPECT_TRUE(point.Drifted);
    EXPECT_NE(point.Report.find("old.txt:"), std::string::npos) << point.Report;
    EXPECT_NE(point.Report.find(": the replay drifted from the record at tick 100: "),
              std::string::npos)
        << point.Report;
}

TEST(Resume, TheNewRecordHoldsTheOldGameAndThePlayOnAndReplaysWhole) {
    // Saved by quitting with Escape; loaded, a Plasma Tank bought with Alt+3, and closed.
    const InputScript old = ParseRecord(
        RecordOf("2 mouse 300 200\n5 key Right down\n90 key Right up\n230 key Escape down\n"));
    const ResumePoint point = FindResumePoint(old, "old.txt");
    ASSERT_FALSE(point.Drifted) << point.Report;

    const std::filesystem::path file = TempFile("resume-new.txt");
    auto g = std::make_unique<Game>();
    InputRecorder recorder(g->Tick);
    std::string error;
    ASSERT_TRUE(recorder.Create(file.string(), error)) << error;
    FakeHost host;
    PictureCanvas picture;
    ReplayTo(*g, old, point.Tick, picture, &recorder);
    EXPECT_EQ(g->Tick, point.Tick);
    EXPECT_EQ(picture.Frames, 1);  // only the last tick was drawn, for the window to show
    const int tanksBefore = PlasmaTanksOrdered(*g);

    FakeInputDevices player;
    host.OnEvents = [&] {
        const bool buying = host.Now >= 1500 && host.Now < 1600;
        player.Keys[KeyLeftAlt] = player.Keys[KeyDigit3] = buying ? DownBit : 0;
    };
    host.CloseAfter = 2000;
    WindowSession session(host, picture, player);
    session.PlayOn(std::move(g), &recorder);
    RunSession(session, host);
    const Game& played = session.CurrentGame();
    EXPECT_EQ(PlasmaTanksOrdered(played), tanksBefore + 1);
    ASSERT_TRUE(CloseRecord(recorder, played, std::cerr));

    // Its first checkpoints are the old record's; the quitting Escape is not in it.
    const std::string text = ReadFile(file);
    EXPECT_EQ(text.find(" key 1 down"), std::string::npos) << text;
    const InputScript resumed = ParseRecord(text);
    size_t i = 0;
    for (; i < old.Checkpoints.size() && old.Checkpoints[i].Tick <= point.Tick; ++i) {
        ASSERT_LT(i, resumed.Checkpoints.size());
        EXPECT_EQ(resumed.Checkpoints[i].Tick, old.Checkpoints[i].Tick);
        EXPECT_EQ(resumed.Checkpoints[i].Hash, old.Checkpoints[i].Hash);
    }
    EXPECT_GE(i, 2u);

    const std::unique_ptr<Game> replay = ReplayWhole(resumed);
    EXPECT_EQ(replay->Tick, played.Tick);
    EXPECT_EQ(PlasmaTanksOrdered(*replay), tanksBefore + 1);
    std::filesystem::remove(file);
}

}  // namespace
