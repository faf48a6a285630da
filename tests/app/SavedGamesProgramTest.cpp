// The saved games through the built program: every game in the window saved unasked, listed by
// --games, played on by --continue, and a game killed mid-play continued to where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/ProgramRun.h"
#include "app/ReplayCheck.h"
#include "app/SavedGames.h"

namespace {

const std::string Heading = "# Quarkfront " QF_VERSION " record: the keyboard and mouse\n";

std::string StateHashOf(const std::string& args) {
    const ProgramResult r = RunProgram("--headless " + args + " --dump -");
    EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
    return r.status == 0 ? nlohmann::json::parse(r.out)["StateHash"].get<std::string>() : "";
}

// Fills the saved games' folder up to a hundred old games, one a second from the start of 2020,
// from the one begun at second `first` on.
void SaveOldGames(int first) {
    for (int second = first; second < 100; ++second) {
        char name[64];
        std::snprintf(name, sizeof name, "quarkfront-2020-01-01-0000%02d.txt", second);
        std::ofstream(TestSavedGames() / name) << Heading << "# end 40 quit\n";
    }
}

// A script that runs the program with `option` and the file $1, closes its window two seconds
// later and says "exit STATUS".
std::string ClosedAfterTwoSeconds(const std::string& option) {
    return "ASAN_OPTIONS=detect_leaks=0 \"$0\" " + option +
           " \"$1\" & game=$!\nsleep 2\nkill -TERM $game\nwait $game\necho \"exit $?\"\n";
}

TEST(SavedGamesProgram, AreListedAndTheNewestWithAGamePlayedOn) {
    std::filesystem::remove_all(TestSavedGames());
    const std::string folder = TestSavedGames().string();
    ProgramResult r = RunProgram("--games");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "No saved games in " + folder + " yet.\n");
    r = RunProgram("--continue");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "quarkfront: no saved game to play on from in " + folder + "\n");

    std::filesystem::create_directories(TestSavedGames());
    std::ofstream(TestSavedGames() / "quarkfront-2026-12-18-204803.txt")
        << Heading << "5 key 30 down\n7 key Nope down\n# end 4900 quit\n";
    std::ofstream(TestSavedGames() / "quarkfront-2026-12-19-080000.txt") << Heading;
    r = RunProgram("--games");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Saved games in " + folder + ", newest first:\n" +
                         "  2026-12-19 08:00:00    0:00:00  cut off        " + folder +
                         "/quarkfront-2026-12-19-080000.txt\n" +
                         "  2026-12-18 20:48:03    0:02:02  quit           " + folder +
                         "/quarkfront-2026-12-18-204803.txt\n" +
                         "quarkfront --continue plays on from the newest, quarkfront --resume "
                         "FILE from any.\n");
    // The newest holds no game: --continue takes the one before, which is broken here.
    r = RunProgram("--continue");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err, folder + "/quarkfront-2026-12-18-204803.txt:3: unknown key name 'Nope'\n");

    // With no window to be had, no game is played and none is saved.
    std::filesystem::remove_all(TestSavedGames());
    r = RunProgram("");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot open the window"), std::string::npos) << r.err;
    EXPECT_TRUE(ListSavedGames(folder).empty());

    for (const char* args : {"--continue --headless --ticks 5", "--continue --resume x.txt",
                             "--replay x.txt --continue", "--continue --continue"}) {
        r = RunProgram(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("--continue"), std::string::npos) << r.err;
    }
}

// A game in the window is saved as it is played, with nothing asked: killed mid-play, it keeps
// all but its last moments, and --continue plays on from there, to the same game. The folder
// holds a hundred older games too: the newest hundred are kept from the game's start, for a game
// killed never reaches its end (but a replay only watched makes no room).
TEST(SavedGamesProgram, AGameKilledMidPlayIsContinuedWhereItWas) {
    for (const char* tool : {"xvfb-run", "xdotool"})
        if (!Have(tool))
            GTEST_SKIP() << tool << " is not installed";
    std::filesystem::remove_all(TestSavedGames());
    std::filesystem::create_directories(TestSavedGames());
    SaveOldGames(0);
    const auto oldest = [] { return ListSavedGames(TestSavedGames().string()).back().Name; };
    // A replay only watched is no game of the player's: it makes no room for one.
    const std::filesystem::path watched = TempFile("watched.txt");
    std::ofstream(watched) << "5 key 30 down\n# end 4000\n";
    int watchStatus = -1;
    const std::string watchedOut =
        UnderX(ClosedAfterTwoSeconds("--replay"), {watched.string()}, watchStatus);
    EXPECT_NE(watchedOut.find("exit 0"), std::string::npos) << watchedOut;
    EXPECT_EQ(ListSavedGames(TestSavedGames().string()).size(), KeptSavedGames);
    EXPECT_EQ(oldest(), "quarkfront-2020-01-01-000000.txt");
    std::filesystem::remove(watched);
    // The player scrolls, then presses F1, which the game ignores but its record keeps, and the
    // game is killed three seconds later. (Keys are held for a while: a press shorter than a
    // tick may go unseen.)
    const std::string play = R"SH(
        ASAN_OPTIONS=detect_leaks=0 "$0" & game=$!
        sleep 2
        window=$(xdotool search --sync --name '^Quarkfront$' | head -n 1)
        xdotool windowfocus --sync "$window"
        xdotool mousemove 400 300
        xdotool keydown Right; sleep 0.4; xdotool keyup Right
        xdotool keydown F1; sleep 0.3; xdotool keyup F1
        sleep 3
        kill -9 $game
        wait $game
        echo "killed $?"
    )SH";
    int status = -1;
    std::string out = UnderX(play, {}, status);
    ASSERT_NE(out.find("killed 137"), std::string::npos) << out;
    std::vector<SavedGame> games = ListSavedGames(TestSavedGames().string());
    ASSERT_EQ(games.size(), KeptSavedGames) << out;
    EXPECT_EQ(oldest(), "quarkfront-2020-01-01-000001.txt");
    const SavedGame killed = games[0];
    EXPECT_EQ(killed.Ending, GameEnding::CutOff);
    const std::string text = ReadFile(killed.File);
    ASSERT_EQ(text.back(), '\n');
    InputScript record;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, killed.File, record, error)) << error;
    EXPECT_EQ(record.Notice, "");
    const auto f1 = std::find_if(record.Events.begin(), record.Events.end(), [](const auto& e) {
        return e.Kind == ScriptEventKind::Key && e.Code == 59 && e.Down;
    });
    ASSERT_NE(f1, record.Events.end()) << "the press three seconds before the kill is lost\n"
                                       << text;
    EXPECT_GT(record.LastTick(), f1->Tick) << text;
    EXPECT_EQ(killed.Ticks, record.LastTick());

    // Played on from there, and closed at once.
    const std::string resume = R"SH(
        ASAN_OPTIONS=detect_leaks=0 "$0" --continue & game=$!
        sleep 3
        kill -TERM $game
        wait $game
        echo "exit $?"
    )SH";
    out = UnderX(resume, {}, status);
    EXPECT_NE(out.find(killed.File + ": played on from tick " + std::to_string(record.LastTick()) +
                       ", " + CheckpointsOnTheWay(record.Checkpoints.size()) + "\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("exit 0"), std::string::npos) << out;
    games = ListSavedGames(TestSavedGames().string());
    ASSERT_EQ(games.size(), KeptSavedGames) << out;
    EXPECT_EQ(oldest(), "quarkfront-2020-01-01-000002.txt");
    EXPECT_EQ(games[1].File, killed.File);
    EXPECT_EQ(ReadFile(killed.File), text);  // the old game stays as it was
    const SavedGame& continued = games[0];
    EXPECT_EQ(continued.Ending, GameEnding::Closed);
    EXPECT_GE(continued.Ticks, record.LastTick());
    // The new game holds the old one: up to where the kill left it, the same state.
    const std::string at = " --ticks " + std::to_string(record.LastTick());
    EXPECT_EQ(StateHashOf("--input " + Quoted(continued.File) + at),
              StateHashOf("--input " + Quoted(killed.File) + at));
    std::filesystem::remove_all(TestSavedGames());
}

// --record naming the saved game --continue plays on from is refused, even with --overwrite and
// by another way to the file, before the window opens: it would be emptied at once, and the game
// lost with it.
TEST(SavedGamesProgram, ContinueNeverRecordsOverTheGameItPlaysOn) {
    std::filesystem::remove_all(TestSavedGames());
    std::filesystem::create_directories(TestSavedGames());
    const std::filesystem::path saved = TestSavedGames() / "quarkfront-2026-12-18-204803.txt";
    const std::string game = Heading + "5 key 30 down\n";
    std::ofstream(saved) << game;
    for (const std::filesystem::path& named :
         {saved, TestSavedGames() / ".." / "games" / saved.filename()}) {
        const ProgramResult r =
            RunProgram("--continue --overwrite --record " + Quoted(named.string()));
        EXPECT_EQ(r.status, 2) << named;
        EXPECT_EQ(r.err,
                  "quarkfront: --record needs a file other than the one --continue reads, "
                  "which it would overwrite: " +
                      saved.string() + "\n");
        EXPECT_EQ(ReadFile(saved), game) << named;
    }
    std::filesystem::remove_all(TestSavedGames());
}

// The oldest game of a full folder, played on, is never what makes room for its new record:
// closed while it loads, it stays as it was, and the folder holds what it held.
TEST(SavedGamesProgram, AGamePlayedOnIsNeverRemovedToMakeRoomForItself) {
    if (!Have("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed";
    std::filesystem::remove_all(TestSavedGames());
    std::filesystem::create_directories(TestSavedGames());
    SaveOldGames(1);
    const std::filesystem::path oldest = TestSavedGames() / "quarkfront-2020-01-01-000000.txt";
    const std::string game = Heading + "5 key 30 down\n# end 1000000\n";  // long to load
    std::ofstream(oldest) << game;
    int status = -1;
    const std::string out = UnderX(ClosedAfterTwoSeconds("--resume"), {oldest.string()}, status);
    EXPECT_NE(out.find(oldest.string() + ": loading cancelled at tick "), std::string::npos) << out;
    EXPECT_NE(out.find("exit 0"), std::string::npos) << out;
    EXPECT_EQ(ReadFile(oldest), game) << out;
    EXPECT_EQ(ListSavedGames(TestSavedGames().string()).size(), KeptSavedGames) << out;
    std::filesystem::remove_all(TestSavedGames());
}

}  // namespace
