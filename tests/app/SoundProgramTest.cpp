// The sound of headless runs as the program writes it, measured with sox as a listener's tools
// would: silent until the first shot and sounding with it, never at full scale, silent when
// muted, and a WAV file any player reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "app/ProgramRun.h"
#include "app/Records.h"
#include "shell/Game.h"

namespace {

const std::string GamesFolder = std::string(QF_SOURCE_DIR) + "/tests/games/";

// A fight the player watches: the view scrolled over to where the computer players' first
// units meet, and nothing else done.
constexpr const char* WatchedFight =
    "1 key Right down\n"
    "101 key Right up\n"
    "# end 1500\n";

// What sox says of a stretch of a WAV file, as a number (NaN when it says nothing of it).
double Stat(const std::string& wav, const std::string& trim, const std::string& what) {
    int status = -1;
    const std::string said = Output("sox " + Quoted(wav) + " -n " + trim + " stat 2>&1", status);
    const std::regex line(what + ":\\s+(-?[0-9.]+)");
    std::smatch m;
    if (status != 0 || !std::regex_search(said, m, line))
        return std::nan("");
    return std::stod(m[1]);
}

double Peak(const std::string& wav, const std::string& trim = "") {
    return Stat(wav, trim, "Maximum amplitude");
}

std::string Soxi(const std::string& wav, const char* what) {
    int status = -1;
    std::string said = Output("soxi " + std::string(what) + " " + Quoted(wav) + " 2>&1", status);
    while (!said.empty() && (said.back() == '\n' || said.back() == ' '))
        said.pop_back();
    return said;
}

// The first tick after which a projectile flies, played in-process from the same script.
int32_t FirstShotTick(const std::string& scriptFile) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(LoadInputScript(scriptFile, script, error)) << error;
    ReplayedGame game(script);
    Game* g = game.g.get();
    while (g->Tick < script.LastTick()) {
        RunTick(*g);
        for (const Projectile& p : g->Projectiles)
            if (p.Active)
                return g->Tick;
    }
    return 0;
}

class SoundProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Have("sox"))
            GTEST_SKIP() << "sox is not installed (apt-get install sox)";
    }
    void TearDown() override {
        for (const std::filesystem::path& f : files_)
            std::filesystem::remove(f);
    }
    std::string File(const std::string& name) {
        files_.push_back(TempFile(name));
        return files_.back().string();
    }

  private:
    std::vector<std::filesystem::path> files_;
};

TEST_F(SoundProgram, AFightIsSilentUntilItsFirstShotAndSoundsWithIt) {
    const std::string script = File("fight.txt");
    std::ofstream(script) << WatchedFight;
    const int32_t shot = FirstShotTick(script);
    ASSERT_GT(shot, 200) << "the first shot comes once the view has got there";
    const std::string wav = File("fight.wav");
    const ProgramResult run =
        RunProgram("--headless --input " + Quoted(script) + " --audio " + wav);
    ASSERT_EQ(run.status, 0) << run.err;
    // Tick n's frames are the 1200 from (n - 1) * 1200 on.
    const std::string before = std::to_string((shot - 1) * AudioFramesPerTick) + "s";
    EXPECT_EQ(Peak(wav, "trim 0s " + before), 0.0) << "before tick " << shot;
    const double at = Peak(wav, "trim " + before + " " + std::to_string(AudioFramesPerTick) + "s");
    EXPECT_GT(at, 0.01) << "at tick " << shot;
    EXPECT_LT(Peak(wav), 1.0);
}

TEST_F(SoundProgram, BigBattlesStayBelowFullScale) {
    for (const char* game : {"tank-battle", "meteor-shower"}) {
        const std::string wav = File(std::string(game) + ".wav");
        const ProgramResult run = RunProgram(
            "--headless --input " + Quoted(GamesFolder + game + ".txt") + " --audio " + wav);
        ASSERT_EQ(run.status, 0) << run.err;
        const double peak = Peak(wav);
        EXPECT_GT(peak, 0.3) << game << ": loud";
        EXPECT_LE(peak, 0.9) << game << ": held below full scale by the limiter";
    }
}

TEST_F(SoundProgram, AWavFileOfTheRunsLength) {
    const std::string wav = File("short.wav");
    const ProgramResult run = RunProgram("--headless --ticks 321 --audio " + wav);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Soxi(wav, "-r"), "48000");
    EXPECT_EQ(Soxi(wav, "-c"), "2");
    EXPECT_EQ(Soxi(wav, "-b"), "16");
    EXPECT_EQ(Soxi(wav, "-e"), "Signed Integer PCM");
    EXPECT_EQ(Soxi(wav, "-s"), std::to_string(321 * AudioFramesPerTick));
    // A run that quits early ends its sound where it ended.
    const std::string script = File("quit.txt");
    std::ofstream(script) << "30 key Escape down\n";
    const std::string quit = File("quit.wav");
    ASSERT_EQ(
        RunProgram("--headless --ticks 500 --input " + Quoted(script) + " --audio " + quit).status,
        0);
    EXPECT_EQ(Soxi(quit, "-s"), std::to_string(30 * AudioFramesPerTick));
}

TEST_F(SoundProgram, MutedItIsSilentAndTheVolumeScalesIt) {
    // The first strikes, called at tick 100, land in these ticks.
    const std::string game = Quoted(GamesFolder + "meteor-shower.txt") + " --ticks 1200";
    const std::string loud = File("loud.wav"), half = File("half.wav"), muted = File("muted.wav"),
                      none = File("none.wav");
    ASSERT_EQ(RunProgram("--headless --input " + game + " --audio " + loud).status, 0);
    ASSERT_EQ(RunProgram("--headless --input " + game + " --audio " + half + " --volume 50").status,
              0);
    ASSERT_EQ(RunProgram("--headless --input " + game + " --mute --audio " + muted).status, 0);
    ASSERT_EQ(RunProgram("--headless --input " + game + " --volume 0 --audio " + none).status, 0);
    EXPECT_NEAR(Peak(half) / Peak(loud), 0.5, 0.01);
    EXPECT_EQ(Peak(muted), 0.0);
    EXPECT_EQ(Peak(none), 0.0);
    EXPECT_EQ(Soxi(muted, "-s"), Soxi(loud, "-s"));
}

TEST_F(SoundProgram, AFileThatCannotBeWrittenIsSaid) {
    struct Case {
        std::string Args;
        int Status;
        std::string Says;
    };
    const std::string folder = File("no-such-folder") + "/sound.wav";
    const Case cases[] = {
        {"--headless --ticks 5 --audio /dev/full", 1, "quarkfront: cannot write /dev/full\n"},
        {"--headless --ticks 5 --audio " + folder, 1, "quarkfront: cannot write " + folder + "\n"},
        {"--headless --ticks 900000 --audio " + File("long.wav"), 2,
         "quarkfront: --audio holds at most 894784 ticks of sound, not 900000\n"},
    };
    for (const Case& c : cases) {
        const ProgramResult run = RunProgram(c.Args);
        EXPECT_EQ(run.status, c.Status) << c.Args;
        EXPECT_EQ(run.err, c.Says) << c.Args;
    }
}

}  // namespace
