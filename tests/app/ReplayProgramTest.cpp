// Records and replays through the built program, as a player reporting a bug would use them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/ProgramRun.h"

namespace {

// Runs the built program from command lines and judges it by exit status, error text and dumped
// JSON state. A script becomes a record in a headless run, the record's text is checked or edited,
// and a second run plays it back. The fixture holds the paths of both files, so a step that
// records must come before one that reads or edits the record. The statuses expected are 0 for a
// game played through, 1 for a record that cannot be created, 2 for refused input or arguments and
// 3 for a replay that drifts.
class ReplayProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last input is at tick 260 and the end at 420, so only the end line carries the game
        // past 260. As 420 is no multiple of 100, its checkpoint is distinct from the regular
        // ones.
        std::ofstream(script) << "2 mouse 250 180\n"
                                 "12 key Right down\n"
                                 "70 key Right up\n"
                                 "110 button 0 down\n"
                                 "112 mouse 30 20\n"
                                 "118 button 0 up\n"
                                 "260 key Down down\n"
                                 "# end 420\n";
    }
    void TearDown() override {
        // This runs even when an ASSERT ends a test early, and removing a file that was never made
        // is no error. Files a test names for itself are not covered here.
        for (const auto& file : {script, record})
            std::filesystem::remove(file);
    }

    std::filesystem::path script = TempFile("script.txt");
    std::filesystem::path record = TempFile("record.txt");
};

TEST_F(ReplayProgram, AHeadlessRecordReplaysToTheSameState) {
    const ProgramResult live = RunProgram("--headless --input " + Quoted(script) + " --record " +
                                          Quoted(record) + " --dump -");
    // An ASSERT, since parsing the output of a failed run would throw and hide the program's own
    // error text.
    ASSERT_EQ(live.status, 0) << live.err;
    const nlohmann::json liveDump = nlohmann::json::parse(live.out);
    EXPECT_EQ(liveDump["Tick"], 420);  // the script's end, with no --ticks

    const std::string text = ReadFile(record);
    EXPECT_NE(text.find("\n# hash 400 "), std::string::npos) << text;
    // The closing checkpoint must carry the same hash as the dump and be followed at once by the
    // end line, which ties the record to the state the live game really reached.
    EXPECT_NE(
        text.find("\n# hash 420 " + liveDump["StateHash"].get<std::string>() + "\n# end 420\n"),
        std::string::npos)
        << text;

    const ProgramResult replay = RunProgram("--headless --input " + Quoted(record) + " --dump -");
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.err, "");
    // Compares the whole dump, so a difference in any dumped field fails, not just one in the
    // hash.
    EXPECT_EQ(nlohmann::json::parse(replay.out), liveDump);
}

TEST_F(ReplayProgram, AGameQuitByEscapeOrExitGameKeepsItsRecordToTheQuittingTick) {
    struct Case {
        const char* name;
        const char* script;
        int quitTick;
    };
    // The Exit Game button is the second at the top right, from (775, 5), 20 pixels square.
    const Case cases[] = {
        {"Escape", "5 key Right down\n90 key Right up\n230 key Escape down\n", 230},
        {"Exit Game", "2 mouse 785 15\n150 button 0 down\n154 button 0 up\n", 154},
    };
    for (const Case& c : cases) {
        std::ofstream(script, std::ios::trunc) << c.script;
        // The record of the case before would still be here, and this run does not pass
        // --overwrite.
        std::filesystem::remove(record);
        // The limit of 1000 ticks lies far past both quits, so the tick in the dump shows that the
        // quit ended the game and not the limit.
        const ProgramResult live = RunProgram("--headless --ticks 1000 --input " + Quoted(script) +
                                              " --record " + Quoted(record) + " --dump -");
        ASSERT_EQ(live.status, 0) << c.name << ": " << live.err;
        const nlohmann::json liveDump = nlohmann::json::parse(live.out);
        EXPECT_EQ(liveDump["Tick"], c.quitTick) << c.name;
        const std::string text = ReadFile(record);
        const std::string ending = "# hash " + std::to_string(c.quitTick) + " " +
                                   liveDump["StateHash"].get<std::string>() + "\n# end " +
                                   std::to_string(c.quitTick) + " quit\n";
        // The min keeps the start from wrapping below zero when the record is shorter than the
        // ending: the substring then starts at 0 and the comparison fails with the text shown,
        // where substr would otherwise throw.
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), ending.size())), ending)
            << c.name;

        const ProgramResult replay =
            RunProgram("--headless --input " + Quoted(record) + " --dump -");
        EXPECT_EQ(replay.status, 0) << c.name << ": " << replay.err;
        EXPECT_EQ(nlohmann::json::parse(replay.out), liveDump) << c.name;
    }

    // Without its Escape the record's game goes on where it had quit: not the same game.
    std::ofstream(script, std::ios::trunc) << cases[0].script;
    // The record still holds the Exit Game case's game, hence --overwrite.
    ASSERT_EQ(RunProgram("--headless --input " + Quoted(script) + " --record " + Quoted(record) +
                         " --overwrite")
                  .status,
              0);
    std::string text = ReadFile(record);
    // The record names keys by number, Escape being 1. The line is 15 characters with its newline;
    // the checkpoint and end line at 230 stay, so the replay reaches 230 without quitting and
    // differs there.
    text.erase(text.find("230 key 1 down\n"), 15);
    std::ofstream(record, std::ios::trunc) << text;
    const ProgramResult drift = RunProgram("--headless --input " + Quoted(record));
    EXPECT_EQ(drift.status, 3);
    EXPECT_NE(drift.err.find(": the replay drifted from the record at tick 230: "),
              std::string::npos)
        << drift.err;
}

TEST_F(ReplayProgram, ADriftingReplayStopsAtTheFirstDifferingTick) {
    ASSERT_EQ(
        RunProgram("--headless --input " + Quoted(script) + " --record " + Quoted(record)).status,
        0);
    const std::string text = ReadFile(record);
    // Edit the checkpoints at 200 and 300: the replay stops at 200, the first.
    std::string edited = text;
    std::string original200, edited200;
    for (const std::string tick : {"200", "300"}) {
        const std::string mark = "\n# hash " + tick + " ";
        const size_t at = edited.find(mark);
        ASSERT_NE(at, std::string::npos) << text;
        char& digit = edited[at + mark.size()];
        // The hash is copied before the digit changes and again after it, because the message
        // expected below quotes both.
        if (tick == "200")
            original200 = edited.substr(at + mark.size(), 16);
        // A '0' becomes '1' and anything else becomes '0', so the digit is sure to change yet
        // stays a hex digit: the record still parses, and only the comparison fails.
        digit = digit == '0' ? '1' : '0';
        if (tick == "200")
            edited200 = edited.substr(at + mark.size(), 16);
    }
    std::ofstream(record, std::ios::trunc) << edited;
    size_t line = 1;
    for (size_t i = 0; i <= edited.find("\n# hash 200 "); ++i)
        line += edited[i] == '\n';

    const ProgramResult r = RunProgram("--headless --input " + Quoted(record) + " --dump -");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, record.string() + ":" + std::to_string(line) +
                         ": the replay drifted from the record at tick 200: its state hash is " +
                         original200 + ", the record's " + edited200 + "\n");
    // The dump is still written after a drift, and shows the game stopped at 200 rather than at
    // the record's end.
    EXPECT_EQ(nlohmann::json::parse(r.out)["Tick"], 200);
}

// A record cut off by a crash or a full disk in the middle of a line plays to its last whole
// line, and says so; a line broken anywhere else is refused with its number.
TEST_F(ReplayProgram, ACutLastLineIsLeftOutAndABrokenOneRefusedWithItsLine) {
    ASSERT_EQ(
        RunProgram("--headless --input " + Quoted(script) + " --record " + Quoted(record)).status,
        0);
    const std::string whole = ReadFile(record);
    // Cut off in the middle of its checkpoint at 300: the last whole line is the key at 260.
    const std::string cut = whole.substr(0, whole.find("\n# hash 300 ") + 14);
    // Each whole line ends in a newline, so this counts the whole lines and the cut one is number
    // lines + 1.
    const size_t lines = static_cast<size_t>(std::count(cut.begin(), cut.end(), '\n'));
    std::ofstream(record, std::ios::trunc) << cut;
    const ProgramResult played = RunProgram("--headless --input " + Quoted(record) + " --dump -");
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.err, record.string() + ":" + std::to_string(lines + 1) +
                              ": the last line is cut off (the game ended as it was written), "
                              "and left out: the record plays to its last whole line\n");
    // The end line went with the cut, so the last whole line's tick decides where the game stops.
    EXPECT_EQ(nlohmann::json::parse(played.out)["Tick"], 260);
    // Playing a cut record must leave the file as it was, not trim or complete it.
    EXPECT_EQ(ReadFile(record), cut);

    // The same line broken before the end.
    std::string broken = whole;
    // Skips the 12 characters before the hash and puts two digits in place of its 16. The newline
    // after it stays, so this is a complete but malformed line, at the same line number as the cut
    // one.
    broken.replace(whole.find("\n# hash 300 ") + 12, 16, "e4");
    std::ofstream(record, std::ios::trunc) << broken;
    const std::string expected = record.string() + ":" + std::to_string(lines + 1) +
                                 ": bad state hash 'e4' (16 hex digits)\n";
    for (const std::string& run :
         {"--headless --input " + Quoted(record), "--replay " + Quoted(record)}) {
        const ProgramResult r = RunProgram(run);
        EXPECT_EQ(r.status, 2) << run;
        EXPECT_EQ(r.err, expected) << run;
    }
}

TEST_F(ReplayProgram, ARecordThatCannotBeCreatedIsRefusedBeforeTheWindowOpens) {
    // With no display the window could not open either: the record's fault comes first.
    const ProgramResult r = RunProgram("--record /nonexistent-folder/game.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "quarkfront: /nonexistent-folder/game.txt: cannot create the record: No such file "
              "or directory\n");
    const ProgramResult headless =
        RunProgram("--headless --ticks 5 --record /nonexistent-folder/game.txt");
    EXPECT_EQ(headless.status, 1);
    // The same fault must read the same with and without --headless.
    EXPECT_EQ(headless.err, r.err);
}

TEST_F(ReplayProgram, ResumingARecordThatIsMissingOrBrokenIsRefusedBeforeTheWindow) {
    ASSERT_EQ(
        RunProgram("--headless --input " + Quoted(script) + " --record " + Quoted(record)).status,
        0);
    std::string text = ReadFile(record);
    // Takes out the 14 characters of the Right key's release, so the key stays down after tick 70
    // and the first checkpoint that can differ is the one at 100. The text still parses.
    text.erase(text.find("70 key 205 up\n"), 14);
    const std::filesystem::path drifting = TempFile("drifting.txt");
    std::ofstream(drifting) << text;
    const std::string folder = std::filesystem::temp_directory_path().string();
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    // An unreadable source gives 2, while a good source with a target that cannot be created gives
    // 1. Naming one file as both source and target is refused as a fault in the arguments, with 2.
    const Case cases[] = {
        {"--resume /nonexistent-folder/game.txt", 2,
         "/nonexistent-folder/game.txt: cannot open the input script\n"},
        {"--resume " + Quoted(folder), 2, folder + ": is a folder, not an input script\n"},
        {"--resume " + Quoted(record.string()) + " --record /nonexistent-folder/new.txt", 1,
         "quarkfront: /nonexistent-folder/new.txt: cannot create the record: "},
        {"--replay " + Quoted(record.string()) + " --record /nonexistent-folder/new.txt", 1,
         "quarkfront: /nonexistent-folder/new.txt: cannot create the record: "},
        {"--resume " + Quoted(record.string()) + " --record " + Quoted(record.string()), 2,
         "quarkfront: --record needs a file other than the one --resume reads, which it would "
         "overwrite"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = RunProgram(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
        // The first newline is the last character: the refusal is a single line, with nothing
        // printed after it.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.args << "\n" << r.err;
    }
    // One that has become another game is found so as it loads, in the window.
    if (Have("xvfb-run")) {
        int status = -1;
        // The shell echoes the program's exit status into the output, where it is checked below; a
        // program cut off by the timeout would not show 3.
        const std::string out = UnderX(
            "ASAN_OPTIONS=detect_leaks=0 timeout 60 \"$0\" --resume \"$1\"; echo \"exit $?\"",
            {drifting.string()}, status);
        EXPECT_NE(out.find(drifting.string() + ":"), std::string::npos) << out;
        EXPECT_NE(out.find(": the replay drifted from the record at tick 100: "), std::string::npos)
            << out;
        EXPECT_NE(out.find("exit 3"), std::string::npos) << out;
    }
    // A broken record is refused with its line, as for --replay.
    std::ofstream(drifting, std::ios::trunc) << "5 key Right down\n3 key Right up\n";
    const ProgramResult broken = RunProgram("--resume " + Quoted(drifting.string()));
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken.err.rfind(drifting.string() + ":2: ", 0), 0u) << broken.err;
    // The fixture does not know this file, so the test removes it itself.
    std::filesystem::remove(drifting);
}

}  // namespace
