// --report: the end screen's summary of a record, as a picture. The eight scripted games give
// the pictures kept beside them, to the byte, in every build and on every platform; bad input
// is refused with one line and a status.
//
// After an intended change of the game or of the end screen, run with QF_REGENERATE_REPORTS=1
// to write the new pictures (tests/games/README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/CommandLine.h"

namespace {

// Built from the source directory, so the scripts and kept pictures are found whatever directory
// the tests run in.
const std::filesystem::path GamesFolder = std::filesystem::path(QF_SOURCE_DIR) / "tests" / "games";

struct ProgramOutcome {
    int status = -1;
    std::string out, err;
};

// Runs the program's entry function inside the test process, with string streams in place of its
// output and error streams. The argument pointers point into the caller's strings, so `args` must
// stay unchanged until the call returns.
ProgramOutcome Quarkfront(const std::vector<std::string>& args) {
    std::vector<const char*> argv = {"quarkfront"};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    std::ostringstream out, err;
    ProgramOutcome run;
    run.status = RunQuarkfront(static_cast<int>(argv.size()), argv.data(), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

class ReportOfAScriptedGame : public testing::TestWithParam<const char*> {};

TEST_P(ReportOfAScriptedGame, IsThePictureKeptBesideIt) {
    const std::string name = GetParam();
    // The new picture goes to a temporary file, so a comparing run never touches the kept one.
    const std::filesystem::path picture = TempFile(name + "-report.png");
    const std::filesystem::path kept = GamesFolder / (name + ".report.png");
    const ProgramOutcome run = Quarkfront(
        {"--report", (GamesFolder / (name + ".txt")).string(), "--out", picture.string()});
    // Stops here on a failed run, before there is a picture to read and before regeneration could
    // replace a kept picture with a bad one.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string made = ReadFile(picture);
    std::filesystem::remove(picture);
    // Being set is enough, whatever the value: even QF_REGENERATE_REPORTS=0 writes the pictures.
    // The test is then skipped, not passed, since nothing was compared.
    if (std::getenv("QF_REGENERATE_REPORTS") != nullptr) {
        // Binary mode keeps newline bytes in the PNG from being translated on platforms that do
        // so.
        std::ofstream(kept, std::ios::binary) << made;
        GTEST_SKIP() << "wrote " << kept.string();
    }
    ASSERT_TRUE(std::filesystem::exists(kept)) << kept.string();
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both pictures' raw bytes on a
    // mismatch.
    EXPECT_TRUE(made == ReadFile(kept)) << name << ": the picture differs from " << kept.string();
}

// Each name stands for a pair in the games folder: tank-battle needs tank-battle.txt and
// tank-battle.report.png.
INSTANTIATE_TEST_SUITE_P(Games, ReportOfAScriptedGame,
                         testing::Values("air-strike", "building-and-harvesting",
                                         "cloak-to-bankruptcy", "meteor-shower", "research-to-ten",
                                         "squads-and-selection", "tank-battle", "wild-weasel"));

TEST(Report, BadInputIsRefusedWithOneLine) {
    const std::filesystem::path bad = TempFile("report-bad.txt");
    std::ofstream(bad) << "1 key LeftShift down\n5 key Nope down\n";
    const std::filesystem::path drifting = TempFile("report-drifting.txt");
    // The hash is made up, so the replay disagrees with the record's first line, which is why the
    // row below expects ":1:" after the file name.
    std::ofstream(drifting) << "# hash 2 0123456789abcdef\n3 key A down\n";
    const std::filesystem::path good = GamesFolder / "tank-battle.txt";
    const std::filesystem::path picture = TempFile("report-out.png");
    struct Row {
        std::vector<std::string> args;
        int status;
        std::string err;  // the line, or its start
    };
    // Status 2 goes with bad options or unreadable input, 3 with a record that drifts, 1 with a
    // picture that cannot be written. The last row forces that by naming a directory as the
    // output.
    const std::vector<Row> rows = {
        {{"--report", bad.string(), "--out", picture.string()},
         2,
         bad.string() + ":2: unknown key name 'Nope'"},
        {{"--report", (GamesFolder / "absent.txt").string(), "--out", picture.string()},
         2,
         (GamesFolder / "absent.txt").string() + ": cannot open the input script"},
        {{"--report", good.string()}, 2, "quarkfront: --report needs --out FILE.png"},
        {{"--out", picture.string()}, 2, "quarkfront: --out needs --report RECORD"},
        {{"--report", good.string(), "--out", good.string()},
         2,
         "quarkfront: --out needs a file other than the one --report reads"},
        {{"--report", good.string(), "--out", picture.string(), "--headless"},
         2,
         "quarkfront: --report does not go with --headless"},
        {{"--report", drifting.string(), "--out", picture.string()}, 3, drifting.string() + ":1:"},
        {{"--report", good.string(), "--out", std::filesystem::temp_directory_path().string()},
         1,
         "quarkfront: cannot write " + std::filesystem::temp_directory_path().string()},
    };
    for (const Row& r : rows) {
        const ProgramOutcome run = Quarkfront(r.args);
        const std::string& line = run.err;
        EXPECT_EQ(run.status, r.status) << r.args[0] << " " << line;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(line.rfind(r.err, 0), 0u) << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        // The rows with status 2 come first, so a picture left by a later row cannot fail them.
        EXPECT_FALSE(r.status == 2 && std::filesystem::exists(picture)) << line;
    }
    std::filesystem::remove(bad);
    std::filesystem::remove(drifting);
}

}  // namespace
