/*
 * Checks how arguments become a run mode with its options, and how bad ones are refused. Parse
 * feeds a list to ParseCommandLine and hands back the result, the options and the error together.
 * The refused lists also go through RunQuarkfront, which must return 2, write nothing to the
 * output stream and a single line to the error stream. Help and version go through RunQuarkfront
 * as well, with 0 and text on the output stream.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Each Parse call makes a new one, so no option of an earlier case can leak into the next.
struct Parsed {
    bool ok = false;
    CommandLine line;
    std::string error;
};

// Takes the list by value, because the program name has to go in front as argv[0]; callers write
// only the real arguments.
Parsed Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "quarkfront");
    Parsed p;
    p.ok = ParseCommandLine(static_cast<int>(args.size()), args.data(), p.line, p.error);
    return p;
}

TEST(CommandLine, ReadsEveryWayToRun) {
    // No arguments at all is a valid way to run, and shows the defaults.
    Parsed p = Parse({});
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.line.Mode, RunMode::Play);
    // 0 stands for a scale not given; as an argument it is refused, so the two cannot be confused.
    EXPECT_EQ(p.line.Window.Scale, 0) << "the display's own";
    EXPECT_FALSE(p.line.Window.Fullscreen);

    p = Parse({"--scale", "3", "--fullscreen"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.line.Mode, RunMode::Play);
    EXPECT_EQ(p.line.Window.Scale, 3);
    EXPECT_TRUE(p.line.Window.Fullscreen);

    // The lone dash is accepted as a value here, not taken for an unknown option.
    p = Parse({"--headless", "--ticks", "1000", "--input", "in.txt", "--dump", "-", "--screenshot",
               "last.png", "--hash-every", "25"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.line.Mode, RunMode::Headless);
    EXPECT_EQ(p.line.Headless.Ticks, 1000);
    EXPECT_EQ(p.line.Headless.InputFile, "in.txt");
    EXPECT_EQ(p.line.Headless.DumpFile, "-");
    EXPECT_EQ(p.line.Headless.ScreenshotFile, "last.png");
    EXPECT_EQ(p.line.Headless.HashEvery, 25);

    // Zero ticks is a valid count, and --ticks may come before the --headless it depends on.
    p = Parse({"--ticks", "0", "--headless"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.line.Headless.Ticks, 0);
    EXPECT_TRUE(p.line.Headless.DumpFile.empty());
    // --hash-every refuses 0, so 0 can only mean it was not given.
    EXPECT_EQ(p.line.Headless.HashEvery, 0);

    p = Parse({"--replay", "old.txt", "--record", "new.txt"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.line.Mode, RunMode::Replay);
    EXPECT_EQ(p.line.ReplayFile, "old.txt");
    EXPECT_EQ(p.line.RecordFile, "new.txt");

    // A resumed record goes into the same ReplayFile field as a watched one; Mode alone tells them
    // apart.
    p = Parse({"--record", "new.txt", "--resume", "old.txt", "--scale", "2"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.line.Mode, RunMode::Resume);
    EXPECT_EQ(p.line.ReplayFile, "old.txt");
    EXPECT_EQ(p.line.RecordFile, "new.txt");
    EXPECT_EQ(p.line.Window.Scale, 2);

    p = Parse({"--headless", "--ticks", "10", "--audio", "fight.wav", "--volume", "40", "--mute"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.line.Headless.AudioFile, "fight.wav");
    EXPECT_EQ(p.line.Sound.Volume, 40);
    EXPECT_TRUE(p.line.Sound.Muted);
    // Volume 0 is in range and does not set Muted: the two are separate settings.
    p = Parse({"--volume", "0"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.line.Mode, RunMode::Play);
    EXPECT_EQ(p.line.Sound.Volume, 0);
    EXPECT_FALSE(p.line.Sound.Muted);
    EXPECT_EQ(Parse({}).line.Sound.Volume, 100);

    // The partner option may come first, so whether both are there can be judged only after the
    // whole list is read.
    p = Parse({"--out", "summary.png", "--report", "game.txt"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.line.Mode, RunMode::Report);
    EXPECT_EQ(p.line.ReportFile, "game.txt");
    EXPECT_EQ(p.line.OutFile, "summary.png");

    p = Parse({"--continue", "--scale", "2", "--record", "on.txt"});
    ASSERT_TRUE(p.ok) << p.error;
    // No record is named: --continue chooses the newest saved game, while RecordFile still says
    // where to write.
    EXPECT_EQ(p.line.Mode, RunMode::Continue);
    EXPECT_EQ(p.line.RecordFile, "on.txt");

    // --overwrite counts only together with --record, here even when that is given a dash.
    p = Parse({"--record", "-", "--overwrite"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.line.RecordFile, "-");
    EXPECT_TRUE(p.line.Overwrite);

    EXPECT_EQ(Parse({"--games"}).line.Mode, RunMode::Games);

    // A file alone, as a file manager or a drop on the exe gives it, is a record to watch.
    for (const char* file : {"game.txt", "C:\\Users\\Ana\\Saved Games\\game.quarkfront"}) {
        // The path must arrive unchanged, with its backslashes and its space.
        p = Parse({file});
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.line.Mode, RunMode::Replay);
        EXPECT_EQ(p.line.ReplayFile, file);
    }
    // The 2 belongs to --scale, so only old.quarkfront counts as the bare file; options may stand
    // on either side of it.
    p = Parse({"--scale", "2", "old.quarkfront", "--record", "new.txt"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.line.Mode, RunMode::Replay);
    EXPECT_EQ(p.line.ReplayFile, "old.quarkfront");
    EXPECT_EQ(p.line.RecordFile, "new.txt");
    EXPECT_EQ(p.line.Window.Scale, 2);

    EXPECT_EQ(Parse({"--help"}).line.Mode, RunMode::Help);
    EXPECT_EQ(Parse({"--version"}).line.Mode, RunMode::Version);
}

// Goes through each row twice, once for the parser's message and once for what a user would see of
// it.
TEST(CommandLine, BadUsageIsOneClearLine) {
    struct Case {
        std::vector<const char*> args;
        // A piece the message must contain, not the whole of it, so the wording around it can
        // change without touching the table.
        const char* says;
    };
    // The rows cover missing, repeated and clashing options, and values just outside their range,
    // such as 0 and 11 for a scale of 1 to 10. Pairs like ./game.txt and game.txt must be seen as
    // one file although the texts differ, as writing would otherwise destroy what is read. A new
    // option needs rows here for its missing value, its repetition and the modes it does not fit.
    const Case cases[] = {
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--replay", "x", "--resume", "y"}, "--replay and --resume do not go together"},
        {{"--resume", "x", "--resume", "y"}, "--resume is given twice"},
        {{"--resume"}, "--resume needs a recorded game"},
        {{"--resume", "game.txt", "--record", "game.txt"}, "--record needs a file other than"},
        {{"--replay", "./game.txt", "--record", "game.txt"}, "--record needs a file other than"},
        {{"--headless", "--resume", "a"}, "--resume is for the window"},
        {{"--record"}, "--record needs a file"},
        {{"--report", "game.txt"}, "--report needs --out FILE.png"},
        {{"--report"}, "--report needs a recorded game"},
        {{"--out", "a.png"}, "--out needs --report RECORD"},
        {{"--report", "a.txt", "--out", "./a.txt"},
         "--out needs a file other than the one --report reads"},
        {{"--report", "a.txt", "--out", "a.png", "--replay", "b.txt"},
         "--report does not go with --replay"},
        {{"--report", "a.txt", "--out", "a.png", "--ticks", "5"},
         "--report does not go with --ticks"},
        {{"--replay", "a", "--replay", "b"}, "--replay is given twice"},
        {{"--headless", "--replay", "a"}, "headless, a record plays with --input FILE"},
        {{"a.txt", "b.txt"}, "one record at a time: 'b.txt' after 'a.txt'"},
        {{"a.txt", "--replay", "b.txt"}, "one record at a time: 'a.txt' and --replay b.txt"},
        {{"--resume", "b.txt", "a.txt"}, "one record at a time: 'a.txt' and --resume b.txt"},
        {{"--headless", "a.txt"}, "headless, it plays with --input FILE"},
        {{"a.txt", "--record", "./a.txt"}, "--record needs a file other than"},
        {{"a.txt", "--report", "b.txt", "--out", "b.png"},
         "one record at a time: 'a.txt' and --report b.txt"},
        {{"--continue", "a.txt"}, "one record at a time: 'a.txt' and --continue"},
        {{"-x"}, "unknown argument '-x'"},
        {{"--scale"}, "--scale needs a whole number from 1 to 10"},
        {{"--scale", "0"}, "not '0'"},
        {{"--scale", "11"}, "not '11'"},
        {{"--scale", "2x"}, "not '2x'"},
        {{"--scale", "2", "--scale", "3"}, "--scale is given twice"},
        {{"--headless"}, "--headless needs --ticks N"},
        {{"--headless", "--ticks", "-5"}, "--ticks needs a whole number of ticks, not '-5'"},
        {{"--headless", "--ticks", "99999999999"}, "not '99999999999'"},
        {{"--headless", "--ticks", "5", "--hash-every", "0"}, "--hash-every needs"},
        {{"--headless", "--ticks", "5", "--input"}, "--input needs"},
        {{"--headless", "--ticks", "5", "--dump", ""}, "--dump needs"},
        {{"--headless", "--ticks", "5", "--scale", "2"}, "--scale is for the window"},
        {{"--headless", "--ticks", "5", "--fullscreen"}, "--fullscreen is for the window"},
        {{"--ticks", "5"}, "--ticks needs --headless"},
        {{"--dump", "-"}, "--dump needs --headless"},
        {{"--screenshot", "a.png"}, "--screenshot needs --headless"},
        {{"--audio", "a.wav"}, "--audio needs --headless"},
        {{"--headless", "--ticks", "5", "--audio"}, "--audio needs a WAV file"},
        {{"--headless", "--ticks", "5", "--audio", "a.wav", "--dump", "./a.wav"},
         "--audio needs a file other than the one --dump writes"},
        {{"--headless", "--input", "a.txt", "--audio", "a.txt"},
         "--audio needs a file other than the one --input reads"},
        {{"--volume", "101"}, "--volume needs a whole number from 0 to 100, not '101'"},
        {{"--volume", "-1"}, "not '-1'"},
        {{"--mute", "--mute"}, "--mute is given twice"},
        {{"--continue", "--resume", "a"}, "--continue plays on from the newest saved game"},
        {{"--headless", "--ticks", "5", "--continue"}, "it does not go with --headless"},
        {{"--overwrite", "--scale", "2"}, "--overwrite needs --record FILE"},
        {{"--record", "a.txt", "--overwrite", "--overwrite"}, "--overwrite is given twice"},
        {{"--version", "extra"}, "--version goes alone, not with 'extra'"},
        {{"--help", "--version"}, "--help goes alone, not with '--version'"},
        {{"--scale", "2", "--version"}, "--version goes alone, not with '--scale'"},
        {{"game.txt", "--help"}, "--help goes alone, not with 'game.txt'"},
        {{"--games", "--scale", "2"}, "--games goes alone, not with '--scale'"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        // Printing the expected text names the row that failed, as the loop has no other label.
        EXPECT_FALSE(p.ok) << c.says;
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;

        // Built again because Parse worked on its own copy and the table is const.
        std::vector<const char*> argv = c.args;
        argv.insert(argv.begin(), "quarkfront");
        std::ostringstream out, err;
        // The whole program this time: 2 is the exit code for bad usage.
        EXPECT_EQ(RunQuarkfront(static_cast<int>(argv.size()), argv.data(), out, err), 2);
        EXPECT_TRUE(out.str().empty());
        const std::string line = err.str();
        // rfind from position 0 can match only at the very start, so this is a test for the
        // prefix.
        EXPECT_EQ(line.rfind("quarkfront: ", 0), 0u) << line;
        // The first line break must be the last character, which means exactly one line. Empty
        // text would pass, as both sides are then npos, but the prefix check above has already
        // failed on it.
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
    const char* help[] = {"quarkfront", "--help"};
    std::ostringstream out, err;
    // Asking for help is no error: the result is 0, and the text goes to the output stream, where
    // it can be piped.
    EXPECT_EQ(RunQuarkfront(2, help, out, err), 0);
    // One fragment stands for the help text, so the rest may be reworded freely.
    EXPECT_NE(out.str().find("--headless --ticks N"), std::string::npos);
    EXPECT_TRUE(err.str().empty());

    const char* version[] = {"quarkfront", "--version"};
    // A stream of its own, since the help text is still in the first and the version is compared
    // whole.
    std::ostringstream vout;
    EXPECT_EQ(RunQuarkfront(2, version, vout, err), 0);
    // Exact, line break included, so that a script can rely on the format.
    EXPECT_EQ(vout.str(), std::string("quarkfront ") + QF_VERSION + "\n");
}

}  // namespace
