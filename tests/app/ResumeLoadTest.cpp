// Loading a record in the window to play on from it: the progress shown at once and all the
// way, Escape cancelling, a record that has become another game refused, and the loaded game the
// same as the one a headless resume reaches.
#include "app/ResumeLoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/FakeWindow.h"
#include "app/InputRecorder.h"
#include "app/Records.h"
#include "app/ReplayCheck.h"
#include "app/Resume.h"
#include "app/StateDump.h"
#include "app/WindowSession.h"
#include "interface/FakeInputDevices.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

// The percent the picture's load progress shows, or -1 when it shows none.
int ProgressShown(const PictureCanvas& picture) {
    const std::string start = "Loading the saved game \x85 ";
    for (const std::string& text : picture.Texts)
        if (text.rfind(start, 0) == 0)
            return std::atoi(text.c_str() + start.size());
    return -1;
}

// A window that loads a record and plays on from it.
struct LoadRun {
    FakeHost host;
    PictureCanvas picture;
    FakeInputDevices player;
    TickCost cost{host};
    std::vector<int> progress;      // what each picture presented shows of the load
    std::vector<uint32_t> shownAt;  // when it was presented
    std::unique_ptr<WindowSession> session;
    uint64_t liveHash = 0;  // the game's state when it became the player's
    uint32_t liveAt = 0;
    bool closedBeforeLive = false;  // the game asked the window to close while it loaded

    // A long game of a busy mouse, `ending` its last lines.
    static InputScript Record(const std::string& ending) {
        std::string script = "2 mouse 300 200\n5 key Right down\n90 key Right up\n";
        for (int tick = 100; tick < 5900; tick += 7)
            script += std::to_string(tick) + " mouse " + std::to_string(tick % 5 - 2) + " 1\n";
        return ParseRecord(RecordOf(script + ending));
    }

    std::unique_ptr<InputRecorder> recorder;
    const std::string fileName = "old.txt";  // the session reads it as long as it runs

    // Loads `record` and plays on for half a second, recording the game into `file` if given.
    void Load(const InputScript& record, const std::filesystem::path* file = nullptr) {
        auto g = std::make_unique<Game>();
        if (file != nullptr) {
            // The recorder follows the tick counter of the game it records.
            recorder = std::make_unique<InputRecorder>(g->Tick);
            std::string error;
            std::filesystem::remove(*file);
            ASSERT_TRUE(recorder->Create(file->string(), error)) << error;
        }
        host.OnPresent = [this] {
            progress.push_back(ProgressShown(picture));
            shownAt.push_back(host.Now);
        };
        host.StillOpen = [this] {
            if (liveAt == 0 && session->LiveFrom() >= 0) {
                liveAt = host.Now;
                liveHash = StateHash(session->CurrentGame());
                closedBeforeLive = host.Closed;
            }
            return liveAt == 0 || host.Now < liveAt + 500;
        };
        session = std::make_unique<WindowSession>(host, picture, player);
        session->ListenToTicks(cost);
        session->Resume(std::move(g), record, fileName, recorder.get());
        RunSession(*session, host);
    }
};

TEST(ResumeLoad, ShowsItsProgressAtOnceAndGoesOnFromTheSameGame) {
    LoadRun run;
    const InputScript record = LoadRun::Record("# end 6000\n");
    const std::filesystem::path file = TempFile("loaded.txt");
    run.Load(record, &file);
    const ResumeLoad& load = *run.session->Loading();
    ASSERT_TRUE(load.Loaded()) << load.Check().Report();
    EXPECT_EQ(load.ResumeTick(), 6000);
    EXPECT_EQ(run.session->LiveFrom(), 6000);
    EXPECT_EQ(load.Summary(), "old.txt: played on from tick 6000, " +
                                  CheckpointsOnTheWay(record.Checkpoints.size()));

    // Shown before the first pass, from the first tick on (within the first second, which a
    // load does not wait out), in many steps that never go back, to the whole.
    ASSERT_FALSE(run.progress.empty());
    EXPECT_EQ(run.progress.front(), 0);
    EXPECT_EQ(run.shownAt.front(), run.host.Start);
    EXPECT_LT(run.cost.firstTickAt, run.host.Start + WindowSession::StartDelay);
    std::vector<int> steps;
    for (int p : run.progress)
        if (p >= 0 && (steps.empty() || p != steps.back()))
            steps.push_back(p);
    EXPECT_GT(steps.size(), 10u);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_GE(steps.back(), 99);
    // The loaded game is shown for a second before it is the player's.
    size_t loaded = run.progress.size();  // the first picture after the load's last
    while (loaded > 0 && run.progress[loaded - 1] < 0)
        --loaded;
    ASSERT_LT(loaded, run.progress.size());
    EXPECT_GE(run.liveAt - run.shownAt[loaded], ResumeLoad::ShownFor);

    // The same game a headless resume reaches.
    ReplayedGame headless(record);
    while (headless.g->Tick < 6000)
        RunTick(*headless.g);
    EXPECT_EQ(run.liveHash, StateHash(*headless.g));

    // The new record holds the old game, checkpoint for checkpoint, and the play after it.
    const Game& played = run.session->CurrentGame();
    ASSERT_TRUE(CloseRecord(*run.recorder, played, std::cerr));
    const InputScript resumed = ParseRecord(ReadFile(file));
    for (size_t i = 0; i < record.Checkpoints.size(); ++i) {
        ASSERT_LT(i, resumed.Checkpoints.size());
        EXPECT_EQ(resumed.Checkpoints[i].Tick, record.Checkpoints[i].Tick);
        EXPECT_EQ(resumed.Checkpoints[i].Hash, record.Checkpoints[i].Hash);
    }
    EXPECT_GT(played.Tick, 6000);
    EXPECT_EQ(ReplayWhole(resumed)->Tick, played.Tick);
    std::filesystem::remove(file);
}

// Escape cancels the load; a record that has become another game, before where play would go on
// or after it, is refused; either way no play is the player's.
TEST(ResumeLoad, EscapeCancelsItAndAnotherGameEndsIt) {
    // The hash at `tick` of the record given, edited.
    const auto edited = [](std::string text, int tick) {
        const std::string mark = "\n# hash " + std::to_string(tick) + " ";
        const size_t at = text.find(mark) + mark.size();
        text[at] = text[at] == '0' ? '1' : '0';
        return ParseRecord(text, "old.txt");
    };
    std::string script = "2 mouse 300 200\n";
    for (int tick = 100; tick < 5900; tick += 7)
        script += std::to_string(tick) + " mouse 1 1\n";
    const std::string closed = RecordOf(script + "# end 6000\n");
    const std::string quit = RecordOf(script + "5950 key Escape down\n");
    struct Case {
        const char* name;
        InputScript record;
        uint32_t escapeAt;  // 0: none
        SessionEnd end;
        const char* says;
    };
    const Case cases[] = {
        {"Escape", ParseRecord(closed), 300, SessionEnd::Cancelled,
         "old.txt: loading cancelled at tick "},
        {"a drift on the way", edited(closed, 3000), 0, SessionEnd::Drifted,
         ": the replay drifted from the record at tick 3000: "},
        {"a drift after where play goes on", edited(quit, 5950), 0, SessionEnd::Drifted,
         ": the replay drifted from the record at tick 5950: "},
    };
    for (const Case& c : cases) {
        LoadRun run;
        if (c.escapeAt != 0)
            run.host.KeyAt(c.escapeAt, KeyEscape);
        run.Load(c.record);
        const ResumeLoad& load = *run.session->Loading();
        EXPECT_EQ(run.session->Ended(), c.end) << c.name;
        EXPECT_FALSE(load.Loaded()) << c.name;
        EXPECT_EQ(run.session->LiveFrom(), -1) << c.name;
        const std::string said =
            c.end == SessionEnd::Drifted ? load.Check().Report() : load.Summary();
        EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
        if (c.escapeAt != 0) {
            EXPECT_LT(run.session->CurrentGame().Tick, 6000) << c.name;
        }
    }
}

// A game that quit itself goes on from before its quitting press, whether its record says it
// quit or only shows it quitting (as a record of an older version does).
TEST(ResumeLoad, AGameThatQuitGoesOnFromBeforeItsQuittingPress) {
    std::string text = RecordOf("2 mouse 300 200\n400 mouse 5 5\n1950 key Escape down\n");
    ASSERT_NE(text.find("# end 1950 quit\n"), std::string::npos) << text;
    const std::string withoutWord = text.substr(0, text.find(" quit\n")) + "\n";
    for (const std::string& saved : {text, withoutWord}) {
        LoadRun run;
        run.Load(ParseRecord(saved));
        const ResumeLoad& load = *run.session->Loading();
        ASSERT_TRUE(load.Loaded()) << load.Check().Report();
        EXPECT_EQ(load.ResumeTick(), 1949);
        EXPECT_EQ(run.session->LiveFrom(), 1949);
        // The record's quitting press closed nothing: the player closes the window later.
        EXPECT_FALSE(run.closedBeforeLive);
        EXPECT_EQ(run.session->Ended(), SessionEnd::Closed);
        EXPECT_GT(run.session->CurrentGame().Tick, 1949);
    }
}

}  // namespace
