// Records and replays through the built program, as a player reporting a bug would use them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("quarkfront-replay-test-" + std::to_string(::getpid()) + "-" + name);
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program with `args` through the shell, with no display to open a window on.
Result RunProgram(const std::string& args) {
    const std::filesystem::path errFile = TempFile("stderr");
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + QF_BINARY +
                                "' " + args + " 2>'" + errFile.string() + "'";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.out.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = ReadFile(errFile);
    std::filesystem::remove(errFile);
    return result;
}

std::string Quote(const std::filesystem::path& file) {
    return "'" + file.string() + "'";
}

class ReplayProgram : public ::testing::Test {
  protected:
    void SetUp() override {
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
        for (const auto& file : {script, record})
            std::filesystem::remove(file);
    }

    std::filesystem::path script = TempFile("script.txt");
    std::filesystem::path record = TempFile("record.txt");
};

TEST_F(ReplayProgram, AHeadlessRecordReplaysToTheSameState) {
    const Result live = RunProgram("--headless --input " + Quote(script) + " --record " +
                                   Quote(record) + " --dump -");
    ASSERT_EQ(live.status, 0) << live.err;
    const nlohmann::json liveDump = nlohmann::json::parse(live.out);
    EXPECT_EQ(liveDump["Tick"], 420);  // the script's end, with no --ticks

    const std::string text = ReadFile(record);
    EXPECT_NE(text.find("\n# hash 400 "), std::string::npos) << text;
    EXPECT_NE(
        text.find("\n# hash 420 " + liveDump["StateHash"].get<std::string>() + "\n# end 420\n"),
        std::string::npos)
        << text;

    const Result replay = RunProgram("--headless --input " + Quote(record) + " --dump -");
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.err, "");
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
        const Result live = RunProgram("--headless --ticks 1000 --input " + Quote(script) +
                                       " --record " + Quote(record) + " --dump -");
        ASSERT_EQ(live.status, 0) << c.name << ": " << live.err;
        const nlohmann::json liveDump = nlohmann::json::parse(live.out);
        EXPECT_EQ(liveDump["Tick"], c.quitTick) << c.name;
        const std::string text = ReadFile(record);
        const std::string ending = "# hash " + std::to_string(c.quitTick) + " " +
                                   liveDump["StateHash"].get<std::string>() + "\n# end " +
                                   std::to_string(c.quitTick) + "\n";
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), ending.size())), ending)
            << c.name;

        const Result replay = RunProgram("--headless --input " + Quote(record) + " --dump -");
        EXPECT_EQ(replay.status, 0) << c.name << ": " << replay.err;
        EXPECT_EQ(nlohmann::json::parse(replay.out), liveDump) << c.name;
    }

    // Without its Escape the record's game goes on where it had quit: not the same game.
    std::ofstream(script, std::ios::trunc) << cases[0].script;
    ASSERT_EQ(
        RunProgram("--headless --input " + Quote(script) + " --record " + Quote(record)).status, 0);
    std::string text = ReadFile(record);
    text.erase(text.find("230 key 1 down\n"), 15);
    std::ofstream(record, std::ios::trunc) << text;
    const Result drift = RunProgram("--headless --input " + Quote(record));
    EXPECT_EQ(drift.status, 3);
    EXPECT_NE(drift.err.find(": the replay drifted from the record at tick 230: "),
              std::string::npos)
        << drift.err;
}

TEST_F(ReplayProgram, ADriftingReplayStopsAtTheFirstDifferingTick) {
    ASSERT_EQ(
        RunProgram("--headless --input " + Quote(script) + " --record " + Quote(record)).status, 0);
    const std::string text = ReadFile(record);
    // Edit the checkpoints at 200 and 300: the replay stops at 200, the first.
    std::string edited = text;
    std::string original200, edited200;
    for (const std::string tick : {"200", "300"}) {
        const std::string mark = "\n# hash " + tick + " ";
        const size_t at = edited.find(mark);
        ASSERT_NE(at, std::string::npos) << text;
        char& digit = edited[at + mark.size()];
        if (tick == "200")
            original200 = edited.substr(at + mark.size(), 16);
        digit = digit == '0' ? '1' : '0';
        if (tick == "200")
            edited200 = edited.substr(at + mark.size(), 16);
    }
    std::ofstream(record, std::ios::trunc) << edited;
    size_t line = 1;
    for (size_t i = 0; i <= edited.find("\n# hash 200 "); ++i)
        line += edited[i] == '\n';

    const Result r = RunProgram("--headless --input " + Quote(record) + " --dump -");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, record.string() + ":" + std::to_string(line) +
                         ": the replay drifted from the record at tick 200: its state hash is " +
                         original200 + ", the record's " + edited200 + "\n");
    EXPECT_EQ(nlohmann::json::parse(r.out)["Tick"], 200);
}

TEST_F(ReplayProgram, ABrokenRecordIsRefusedWithItsLine) {
    ASSERT_EQ(
        RunProgram("--headless --input " + Quote(script) + " --record " + Quote(record)).status, 0);
    std::string text = ReadFile(record);
    // A record cut off in the middle of its checkpoint at 300.
    text = text.substr(0, text.find("\n# hash 300 ") + 14);
    std::ofstream(record, std::ios::trunc) << text;
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    const std::string expected = record.string() + ":" + std::to_string(lines + 1) +
                                 ": bad state hash '" + text.substr(text.rfind(' ') + 1) +
                                 "' (16 hex digits)\n";
    for (const std::string& run :
         {"--headless --input " + Quote(record), "--replay " + Quote(record)}) {
        const Result r = RunProgram(run);
        EXPECT_EQ(r.status, 2) << run;
        EXPECT_EQ(r.err, expected) << run;
    }
}

TEST_F(ReplayProgram, ARecordThatCannotBeCreatedIsRefusedBeforeTheWindowOpens) {
    // With no display the window could not open either: the record's fault comes first.
    const Result r = RunProgram("--record /nonexistent-folder/game.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "quarkfront: /nonexistent-folder/game.txt: cannot create the record: No such file "
              "or directory\n");
    const Result headless =
        RunProgram("--headless --ticks 5 --record /nonexistent-folder/game.txt");
    EXPECT_EQ(headless.status, 1);
    EXPECT_EQ(headless.err, r.err);
}

}  // namespace
