// The game's sound in a real window on a virtual X display, through SDL: its disk driver stands
// in for a device and writes what it plays to a file, which sox measures. M and the pause
// silence it; with no device the game plays on silent and says so in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "TestFiles.h"
#include "app/ProgramRun.h"

namespace {

// The script's "key value" lines.
std::map<std::string, std::string> Said(const std::string& out) {
    std::istringstream lines(out);
    std::string line;
    std::map<std::string, std::string> said;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        if (space != std::string::npos)
            said[line.substr(0, space)] = line.substr(space + 1);
    }
    return said;
}

// Starts the game ($0) in the folder $1 with the sound driver $2 writing to $1/sound.raw, waits
// for its window and its first second, then runs the keys of $3 and closes the window.
constexpr const char* PlayScript = R"SH(
    cd "$1" || exit 1
    # The window system's libraries keep memory of their own until exit: not ours to find.
    ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER="$2" SDL_DISKAUDIOFILE="$1/sound.raw" \
        "$0" 2>"$1/stderr.txt" & game=$!
    for attempt in $(seq 1 40); do
        xdotool search --name '^Quarkfront$' >/dev/null 2>&1 && break
        sleep 0.25
    done
    xdotool search --name '^Quarkfront$' windowfocus
    sleep 2
    hold() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }
    for step in $3; do
        case $step in
            wait) sleep 0.5 ;;
            *) hold "$step" ;;
        esac
    done
    # SDL turns the termination signal into the quit event closing the window sends: it ends the
    # game paused or not.
    kill -TERM $game
    wait $game
    echo "exit $?"
    echo "lines $(wc -l <"$1/stderr.txt")"
    echo "said $(grep '^quarkfront:' "$1/stderr.txt")"
)SH";

class WindowSound : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"xvfb-run", "xdotool", "sox"})
            if (!Have(tool))
                GTEST_SKIP() << tool << " is not installed";
        folder_ = TempFile("window-sound");
        std::filesystem::create_directory(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::map<std::string, std::string> Play(const std::string& driver, const std::string& keys) {
        int status = -1;
        out_ = UnderX(PlayScript, {folder_.string(), driver, keys}, status);
        EXPECT_EQ(status, 0) << out_;
        return Said(out_);
    }
    // The loudest sample the device played, from `from` seconds to `to` before the end.
    double Peak(double from, double to) const {
        const std::string raw = (folder_ / "sound.raw").string();
        std::error_code ec;
        const double seconds =
            static_cast<double>(std::filesystem::file_size(raw, ec)) / (48000 * 4);
        EXPECT_GT(seconds, from) << "the device played for " << seconds << " s";
        int status = -1;
        const std::string said =
            Output("sox -t raw -r 48000 -e signed -b 16 -c 2 " + Quoted(raw) + " -n trim " +
                       std::to_string(std::max(0.0, seconds - from)) + " " +
                       std::to_string(from - to) + " stat 2>&1",
                   status);
        std::smatch m;
        if (!std::regex_search(said, m, std::regex("Maximum amplitude:\\s+([0-9.]+)")))
            return -1;
        return std::stod(m[1]);
    }
    const std::string& Out() const { return out_; }

  private:
    std::filesystem::path folder_;
    std::string out_;
};

TEST_F(WindowSound, WithNoDeviceTheGamePlaysOnSilentAndSaysSoOnce) {
    std::map<std::string, std::string> said = Play("no-such-driver", "wait");
    EXPECT_EQ(said["exit"], "0") << Out();
    EXPECT_EQ(said["lines"], "1") << Out();
    EXPECT_EQ(said["said"],
              "quarkfront: no sound (Audio target 'no-such-driver' not available); the game "
              "plays on silent")
        << Out();
}

TEST_F(WindowSound, TheDeviceHearsAMeteorWarningThatMSilences) {
    // Enter calls meteors down and their warning wails; M, then Enter again, unheard.
    std::map<std::string, std::string> said =
        Play("disk", "Return wait wait wait wait wait m wait Return wait wait wait wait wait");
    EXPECT_EQ(said["exit"], "0") << Out();
    EXPECT_GT(Peak(6.0, 3.5), 0.05) << "the first warning";
    EXPECT_EQ(Peak(2.6, 0.0), 0.0) << "the second, muted";
}

TEST_F(WindowSound, ThePauseSilencesTheWarningAtOnce) {
    std::map<std::string, std::string> said = Play("disk", "Return wait p wait wait wait wait");
    EXPECT_EQ(said["exit"], "0") << Out();
    EXPECT_GT(Peak(3.0, 2.4), 0.05) << "the warning, until the pause";
    // Unpaused it would wail on for more than a second.
    EXPECT_EQ(Peak(1.9, 0.0), 0.0) << "paused";
}

}  // namespace
