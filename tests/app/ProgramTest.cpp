// The built program, run as a player or a script would run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "PngFile.h"
#include "app/ProgramRun.h"

namespace {

// Plays 1000 ticks in two separate processes and compares the dumps. At Tick 1000 the dump's
// TickCount is expected to be back at 0, so the two counters must not be taken for one another.
TEST(Program, ThousandTicksHeadlessWrapTheClockAndRepeatExactly) {
    const ProgramResult first = RunProgram("--headless --ticks 1000 --dump -");
    // Asserted, not just expected: the JSON parser throws on the output of a run that failed.
    // Standard output holds the dump alone here, since any hash line beside it would break the
    // parse too.
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    const nlohmann::json dump = nlohmann::json::parse(first.out);
    EXPECT_EQ(dump["Tick"], 1000);
    EXPECT_EQ(dump["TickCount"], 0);
    // get<std::string> throws on any other JSON type, so the type is settled first. 16 characters
    // is what a 64-bit hash takes in hexadecimal with its leading zeros kept.
    ASSERT_TRUE(dump["StateHash"].is_string());
    EXPECT_EQ(dump["StateHash"].get<std::string>().size(), 16u);

    // A new process shares no memory with the first, so equal hashes mean the game depends on
    // nothing left over from an earlier run.
    const ProgramResult second = RunProgram("--headless --ticks 1000 --dump -");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(nlohmann::json::parse(second.out)["StateHash"], dump["StateHash"]);
}

// Asks one run for all its kinds of output at once. The dump goes to a file, which leaves standard
// output to the hash lines.
TEST(Program, HashLinesDumpFileAndScreenshot) {
    const std::filesystem::path dumpFile = TempFile("dump.json");
    const std::filesystem::path picture = TempFile("last.png");
    const std::filesystem::path script = TempFile("moves.txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(script) << "# a little motion\n3 mouse 12 -4\n40 key Right down\n";
    const ProgramResult r =
        RunProgram("--headless --ticks 100 --hash-every 40 --input '" + script.string() +
                   "' --dump '" + dumpFile.string() + "' --screenshot '" + picture.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    std::istringstream lines(r.out);
    std::string word, hash;
    int tick = 0;
    std::vector<int> ticks;
    // Reads "tick 40 <hash>" three words at a time and stops at the first group that does not fit,
    // so stray text would cut the list short and fail the comparison below.
    while (lines >> word >> tick >> hash) {
        EXPECT_EQ(word, "tick");
        EXPECT_EQ(hash.size(), 16u);
        ticks.push_back(tick);
    }
    // A line comes at each multiple of 40 within the 100 ticks: 40 and 80. The next would be 120,
    // and the last tick gets no line of its own.
    EXPECT_EQ(ticks, (std::vector<int>{40, 80}));

    const nlohmann::json dump = nlohmann::json::parse(ReadFile(dumpFile));
    EXPECT_EQ(dump["Tick"], 100);
    // The script's only motion is 12 across at tick 3, and the cursor ends on that number, which
    // shows that the input file reached the game.
    EXPECT_EQ(dump["CursorX"], 12.0);

    PngPicture png;
    std::string error;
    ASSERT_TRUE(ReadPng(picture.string(), png, error)) << error;
    EXPECT_EQ(png.Width, 800);
    EXPECT_EQ(png.Height, 600);
    for (const auto& file : {dumpFile, picture, script})
        std::filesystem::remove(file);
}

// Drawing must not change the state of the game. Both runs play 300 ticks, and only one of them
// saves a picture.
TEST(Program, DrawingThePictureOrNotPlaysTheSameGame) {
    const std::filesystem::path picture = TempFile("same.png");
    const ProgramResult blank = RunProgram("--headless --ticks 300 --dump -");
    const ProgramResult drawn =
        RunProgram("--headless --ticks 300 --dump - --screenshot '" + picture.string() + "'");
    ASSERT_EQ(blank.status, 0) << blank.err;
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    // Compares the whole dumps, not just their hashes, so a failure shows which field differs.
    // Parsed values are compared, so spacing and the order of the fields do not count.
    EXPECT_EQ(nlohmann::json::parse(blank.out), nlohmann::json::parse(drawn.out));
    std::filesystem::remove(picture);
}

// Covers a script with a bad record and then a script that is not there. Both are refused with
// status 2.
TEST(Program, RefusesAMalformedScriptNamingItsFileAndLine) {
    const std::filesystem::path script = TempFile("bad.txt");
    std::ofstream(script) << "1 key A down\n\n2 key Nope down\n";
    const ProgramResult r =
        RunProgram("--headless --ticks 10 --dump - --input '" + script.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, script.string() + ":3: unknown key name 'Nope'\n");
    // Removing the script also sets up the next run, which names the same path, now missing.
    std::filesystem::remove(script);

    const ProgramResult missing =
        RunProgram("--headless --ticks 10 --input '" + script.string() + "'");
    EXPECT_EQ(missing.status, 2);
    // rfind with position 0 can match only at the very start, so this asks whether the message
    // begins with the path. The reason after it is left open.
    EXPECT_EQ(missing.err.rfind(script.string() + ": ", 0), 0u) << missing.err;
}

TEST(Program, BadUsageExitsWithTwoAndOneLine) {
    const ProgramResult r = RunProgram("--headless --ticks lots");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The first newline must also be the last character, hence exactly one line. An empty string
    // would pass as well, since both sides become npos, so it takes the search for 'lots' below to
    // prove that there is a message.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("'lots'"), std::string::npos) << r.err;
}

TEST(Program, CannotWriteTheDumpIsAFailure) {
    const ProgramResult r = RunProgram("--headless --ticks 1 --dump /nonexistent-folder/dump.json");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("/nonexistent-folder/dump.json"), std::string::npos) << r.err;
}

// Whatever is wrong with the command line or its files, the program says so in one line and
// exits non-zero, before a single tick is played.
TEST(Program, RefusesBadArgumentsAndFilesInOneLineBeforeAnyTick) {
    const std::filesystem::path plain = TempFile("plain.txt");
    std::ofstream(plain) << "1 key A down\n";
    const std::filesystem::path garbage = TempFile("garbage.txt");
    std::ofstream(garbage, std::ios::binary) << std::string("1 key A down\n\0\xff\xfe\x01 x\n", 19);
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::string under = (plain / "x.png").string();  // a file cannot hold a folder
    struct Case {
        std::string args;
        // 2 when the arguments or a file to be read are refused, 1 when an output cannot be
        // written.
        int status;
        std::string says;
    };
    // The later headless cases carry --hash-every 1 so that even one played tick would print a
    // line and break the check for empty output. /dev/zero never ends, so a reader without a size
    // limit would hang on it.
    const Case cases[] = {
        {"--bogus", 2, "unknown argument '--bogus'"},
        {"--headless --ticks 5 --ticks 6", 2, "--ticks is given twice"},
        {"--headless --ticks -1", 2, "'-1'"},
        {"--headless --ticks 99999999999", 2, "'99999999999'"},
        {"--scale 11", 2, "'11'"},
        {"--headless --ticks 5 --hash-every 0", 2, "'0'"},
        {"--headless --ticks 5 --input ''", 2, "--input needs"},
        {"--input '" + plain.string() + "'", 2, "--input needs --headless"},
        {"--headless --ticks 5 --hash-every 1 --input '" + folder + "'", 2, "is a folder"},
        {"--headless --ticks 5 --hash-every 1 --input '" + garbage.string() + "'", 2,
         garbage.string() + ":2: not a record: it holds bytes that are no text (0x00 at column 1)"},
        {"--headless --ticks 5 --hash-every 1 --input /dev/zero", 2, "too large"},
        {"--headless --ticks 5 --hash-every 1 --screenshot '" + folder + "'", 1, "cannot write"},
        {"--headless --ticks 5 --hash-every 1 --screenshot '" + under + "'", 1, under},
        {"--headless --ticks 5 --hash-every 1 --dump /nonexistent-folder/d.json", 1,
         "/nonexistent-folder/d.json"},
        {"--headless --ticks 5 --hash-every 1 --record /nonexistent-folder/r.txt", 1,
         "/nonexistent-folder/r.txt"},
        {"--replay '" + folder + "'", 2, "is a folder"},  // refused before any window opens
        {"--replay /dev/zero", 2, "too large"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = RunProgram(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;  // not one tick played
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
    // This path could exist only if plain.txt had been turned into a folder, so the check also
    // shows that the refused run did not do that.
    EXPECT_FALSE(std::filesystem::exists(under));
    for (const auto& file : {plain, garbage})
        std::filesystem::remove(file);
}

// An output file that fails while it is written is still told in one line.
TEST(Program, AFullDeviceIsAFailureToWrite) {
    // /dev/full opens without trouble and fails when written to, so this reaches errors that a
    // check at opening cannot see. A short output may sit in a buffer until it is flushed or
    // closed, and the failure may show only then.
    for (const char* option : {"--dump", "--screenshot"}) {
        const ProgramResult r =
            RunProgram(std::string("--headless --ticks 1 ") + option + " /dev/full");
        EXPECT_EQ(r.status, 1) << option;
        EXPECT_NE(r.err.find("cannot write /dev/full"), std::string::npos) << r.err;
    }
}

// Every file in `folder` and what it holds.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
    // The map sorts by name, so two listings compare equal whatever order the folder is read in.
    std::map<std::string, std::string> files;
    // A symbolic link is noted by its target, not its content. A link replaced by a regular file
    // with the same bytes would therefore still show as a change.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] =
            entry.is_symlink() ? "-> " + std::filesystem::read_symlink(entry).string()
                               : ReadFile(entry.path());
    return files;
}

// No output is written over a file the run reads, nor over one another output writes, nor a
// record over a file that holds something, through links and "./" alike. Whatever is refused
// leaves every file as it was, and makes none.
TEST(Program, RefusesToWriteOverWhatItReadsOrHoldsLeavingEveryFileAsItWas) {
    const std::filesystem::path folder = TempFile("outputs");
    // Clears what an earlier run may have left, since the test compares the folder's whole
    // content. A folder that is not there is no error.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The result is already quoted for the shell, so the cases join it on without quotes of their
    // own.
    const auto at = [&](const char* name) { return Quoted((folder / name).string()); };
    // Spells the same file another way: for a folder F, F/./../F/game.txt. Comparing the paths as
    // text would not find them equal.
    const auto dotted = [&](const char* name) {
        return Quoted((folder / "." / ".." / folder.filename() / name).string());
    };
    ASSERT_EQ(
        RunProgram("--headless --ticks 150 --input /dev/null --record " + at("game.txt")).status,
        2);  // /dev/null holds no game
    // Makes a real record for the cases below to read. It has to come before the listing is taken,
    // and it needs game.txt to hold nothing after the refused run above.
    std::ofstream(folder / "moves.txt") << "3 mouse 4 4\n90 key Right down\n";
    ASSERT_EQ(RunProgram("--headless --ticks 150 --input " + at("moves.txt") + " --record " +
                         at("game.txt"))
                  .status,
              0);
    std::filesystem::create_symlink(folder / "game.txt", folder / "link.txt");
    // A symbolic link can be followed to its target, but a hard link is an equal name for the same
    // file, so only the identity of the file gives it away.
    std::filesystem::create_hard_link(folder / "game.txt", folder / "hard.txt");
    std::ofstream(folder / "dump.json") << "{}\n";
    std::ofstream(folder / "notes.txt") << "a player's notes\n";
    std::ofstream(folder / "empty.txt");
    std::ofstream(folder / "future.txt") << "# Quarkfront 99.0.0 record\n5 key 30 down\n";
    std::ofstream(folder / "long.txt") << "5 key 30 down\n# end 200000000\n";
    // Taken once, after all the files are made. Each case is held against this same listing, so
    // none may leave a trace for the next.
    const std::map<std::string, std::string> before = FilesIn(folder);

    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const std::string in = "--headless --input " + at("game.txt");
    // d2.json and new.txt do not exist yet, so two outputs must be recognised as one even with no
    // file to compare. Where --dump and --screenshot stand beside a refused --record, neither
    // d3.json nor p.png may appear, so the refusal has to come before any output is created.
    const Case cases[] = {
        {in + " --record " + at("game.txt"), 2, "--record needs a file other than the one --input"},
        {in + " --record " + dotted("game.txt"), 2, "--record needs a file other than"},
        {in + " --record " + at("link.txt"), 2, "--record needs a file other than"},
        {in + " --record " + at("hard.txt"), 2, "--record needs a file other than"},
        {in + " --dump " + at("link.txt"), 2, "--dump needs a file other than the one --input"},
        {in + " --screenshot " + dotted("game.txt"), 2, "--screenshot needs a file other than"},
        {"--headless --ticks 5 --dump " + at("d2.json") + " --screenshot " + dotted("d2.json"), 2,
         "--screenshot needs a file other than the one --dump writes"},
        {"--headless --ticks 5 --record " + at("new.txt") + " --dump " + at("new.txt"), 2,
         "--dump needs a file other than the one --record writes"},
        {"--headless --ticks 5 --record - --dump -", 2,
         "--record - and --dump - would both write to standard output"},
        {in + " --record - --hash-every 5", 2, "--record - and --hash-every"},
        {"--resume " + at("game.txt") + " --record " + at("link.txt"), 2,
         "--record needs a file other than the one --resume reads"},
        {"--replay " + at("link.txt") + " --record " + at("hard.txt"), 2,
         "--record needs a file other than the one --replay reads"},
        {"--overwrite", 2, "--overwrite needs --record FILE"},
        {"--headless --ticks 5 --record " + at("notes.txt"), 1,
         "notes.txt: is not empty, and a record never replaces a file unasked (--overwrite "
         "replaces it)"},
        {"--headless --ticks 5 --dump " + at("d3.json") + " --screenshot " + at("p.png") +
             " --record " + at("notes.txt"),
         1, "notes.txt: is not empty"},
        {"--record " + at("notes.txt"), 1, "notes.txt: is not empty"},  // before any window
        {"--resume " + at("game.txt") + " --record " + at("notes.txt"), 1, "is not empty"},
        {"--headless --input " + at("empty.txt") + " --record " + at("new.txt"), 2,
         "empty.txt: holds no game"},
        {"--replay " + at("empty.txt"), 2, "empty.txt: holds no game"},
        {"--headless --input " + at("future.txt") + " --dump " + at("d4.json"), 2,
         "future.txt:1: a record of Quarkfront 99.0.0, which Quarkfront " QF_VERSION
         " cannot play"},
        {"--resume " + at("long.txt"), 2, "long.txt:2: tick 200000000 is past 30 days of play"},
    };
    for (const Case& c : cases) {
        const ProgramResult r = RunProgram(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
        // Catches a file created, emptied or changed, and a link replaced, even when the message
        // and status are right.
        EXPECT_EQ(FilesIn(folder), before) << c.args;
    }

    // Asked, the record replaces the file; "-" writes it to standard output.
    const ProgramResult asked =
        RunProgram("--headless --ticks 5 --record " + at("notes.txt") + " --overwrite");
    EXPECT_EQ(asked.status, 0) << asked.err;
    // Overwriting changes notes.txt, so this run must come after the loop, whose listing would no
    // longer match.
    EXPECT_EQ(ReadFile(folder / "notes.txt").rfind("# Quarkfront " QF_VERSION " record", 0), 0u);
    const ProgramResult piped = RunProgram(in + " --record -");
    EXPECT_EQ(piped.status, 0) << piped.err;
    // Playing a record while recording it again gives the same bytes, so writing a record and
    // reading it back loses nothing.
    EXPECT_EQ(piped.out, ReadFile(folder / "game.txt"));
    std::filesystem::remove_all(folder);
}

// A long headless run shows on a terminal how far it has got, on one line written over and
// cleared at the end; standard error written elsewhere gets none of it.
TEST(Program, ALongRunShowsItsProgressOnATerminalOnly) {
    if (!Have("script"))
        GTEST_SKIP() << "no script(1) to give the program a terminal";
    const std::filesystem::path moves = TempFile("long.txt");
    std::ofstream(moves) << "3 mouse 4 4\n# end 3000\n";
    // No --ticks is given: the script's "# end 3000" sets the length of the run.
    const std::string run = Quoted(QF_BINARY) + " --headless --input " + Quoted(moves.string());
    int status = -1;
    // script(1) runs the command on a terminal of its own and passes on what appears there; -e
    // hands back the command's exit status, and /dev/null takes the transcript. The command is
    // quoted a second time because it must reach script as one word, to be split by the shell that
    // script starts.
    const std::string shown = Output(
        "script -qec " + Quoted("ASAN_OPTIONS=detect_leaks=0 " + run) + " /dev/null", status);
    EXPECT_EQ(status, 0) << shown;
    // 256 of 3000 is 8.53 percent, shown as 8, so the figure is rounded down. The carriage return
    // in front puts each report over the one before.
    EXPECT_NE(shown.find("\rquarkfront: " + moves.string() + ": tick 256 of 3000, 8 %"),
              std::string::npos)
        << shown;
    const size_t last = shown.rfind("\rquarkfront: ");
    ASSERT_NE(last, std::string::npos);
    // Searching from the last report on, there must be a return to the start of the line and at
    // least 20 blanks, which wipe the text.
    EXPECT_NE(shown.find("\r" + std::string(20, ' '), last), std::string::npos) << "not cleared";
    // RunProgram sends standard error to a file, so the same long run must leave it empty.
    const ProgramResult quiet = RunProgram("--headless --input " + Quoted(moves.string()));
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
    std::filesystem::remove(moves);
}

}  // namespace
