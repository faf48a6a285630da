// A game played in a real window with --record, on a virtual X display with synthetic keys and
// mouse, replays to the same final state headless and in the window, watched with --replay or
// opened as a file alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/InputScript.h"
#include "app/ProgramRun.h"
#include "app/ReplayCheck.h"
#include "app/StateDump.h"

namespace {

TEST(ReplayWindow, AGamePlayedWithRecordReplaysHeadlessAndInTheWindowHoweverItEnds) {
    for (const char* tool : {"xvfb-run", "xdotool"})
        if (!Have(tool))
            GTEST_SKIP() << tool << " is not installed";
    // A record keeps the name it is given, extension and all; named as the desktop knows records.
    const std::filesystem::path record = TempFile("window-record.quarkfront");

    // The window's libraries keep memory of their own until exit: not ours to find. The game
    // starts moving one second after the window opens; the player then moves, scrolls and
    // drags, and ends the game: by closing the window (the termination signal becomes the same
    // quit event), or by Escape, which ends it inside a tick. A game that does not end is cut
    // off after half a minute.
    const std::string play = R"SH(
        ASAN_OPTIONS=detect_leaks=0 timeout 30 "$0" --record "$1" & game=$!
        sleep 2
        xdotool mousemove 400 300
        sleep 0.3
        xdotool mousemove 460 330
        xdotool keydown Right; sleep 0.4; xdotool keyup Right
        xdotool mousedown 1; sleep 0.2; xdotool mousemove 520 380; sleep 0.2; xdotool mouseup 1
        sleep 0.5
        END
        wait $game
        echo "exit $?"
    )SH";
    for (const std::string ending :
         {"kill -TERM $game", "xdotool keydown Escape; sleep 0.2; xdotool keyup Escape"}) {
        std::string script = play;
        script.replace(script.find("END"), 3, ending);
        std::filesystem::remove(record);
        int status = -1;
        std::string out = UnderX(script, {record.string()}, status);
        ASSERT_EQ(status, 0) << out;
        ASSERT_NE(out.find("exit 0"), std::string::npos) << ending << "\n" << out;

        InputScript recorded;
        std::string error;
        const std::string text = ReadFile(record);
        ASSERT_TRUE(ParseInputScript(text, record.string(), recorded, error)) << error;
        ASSERT_GT(recorded.EndTick, 0) << text;
        ASSERT_FALSE(recorded.Checkpoints.empty()) << text;
        EXPECT_EQ(recorded.Checkpoints.back().Tick, recorded.EndTick) << text;
        EXPECT_FALSE(recorded.Events.empty()) << text;
        // Escape is the record's last line but its two comments.
        if (ending.find("Escape") != std::string::npos) {
            EXPECT_NE(text.find("\n" + std::to_string(recorded.EndTick) + " key 1 down\n# hash"),
                      std::string::npos)
                << text;
        }

        const std::string headless = std::string("ASAN_OPTIONS=detect_leaks=0 ") +
                                     Quoted(QF_BINARY) + " --headless --input " +
                                     Quoted(record.string()) + " --dump -";
        out = Output(headless, status);
        ASSERT_EQ(status, 0) << out;
        const nlohmann::json dump = nlohmann::json::parse(out);
        EXPECT_EQ(dump["Tick"], recorded.EndTick) << ending;
        EXPECT_EQ(dump["StateHash"], HashText(recorded.Checkpoints.back().Hash)) << ending;

        // Watched with --replay, and as a file manager opens a record, the file alone.
        const std::string watch = R"SH(
            ASAN_OPTIONS=detect_leaks=0 timeout 30 "$0" $2 "$1"
            echo "exit $?"
        )SH";
        const bool closed = ending.find("kill") != std::string::npos;
        out = UnderX(watch, {record.string(), closed ? "--replay" : ""}, status);
        EXPECT_NE(
            out.find(ReplayedText(record.string(), recorded.EndTick, recorded.Checkpoints.size()) +
                     "\nexit 0\n"),
            std::string::npos)
            << ending << "\n"
            << out;
    }
    std::filesystem::remove(record);
}

TEST(ReplayWindow, EscapeStopsWatchingAndADriftStopsTheReplay) {
    for (const char* tool : {"xvfb-run", "xdotool"})
        if (!Have(tool))
            GTEST_SKIP() << tool << " is not installed";
    const std::string script = TempFile("watch-script.txt").string();
    const std::string record = TempFile("watch-record.txt").string();
    // A long game: a minute and a half in the window.
    std::ofstream(script) << "2 mouse 300 200\n20 key Right down\n60 key Right up\n# end 4000\n";
    int status = -1;
    std::string out =
        Output("ASAN_OPTIONS=detect_leaks=0 " + Quoted(QF_BINARY) + " --headless --input " +
                   Quoted(script) + " --record " + Quoted(record),
               status);
    ASSERT_EQ(status, 0) << out;

    // Escape is the viewer's, not the game's: the replayed game does not quit, watching stops.
    const std::string escape = R"SH(
        ASAN_OPTIONS=detect_leaks=0 timeout 30 "$0" --replay "$1" & game=$!
        sleep 3
        xdotool keydown Escape; sleep 0.2; xdotool keyup Escape
        wait $game
        echo "exit $?"
    )SH";
    out = UnderX(escape, {record}, status);
    const size_t said = out.find(record + ": replayed to tick ");
    ASSERT_NE(said, std::string::npos) << out;
    EXPECT_LT(std::atoi(out.c_str() + said + record.size() + 19), 4000) << out;
    EXPECT_NE(out.find("exit 0"), std::string::npos) << out;

    // A checkpoint edited at tick 100: the window closes there, with the drift named.
    std::string text = ReadFile(record);
    const size_t at = text.find("\n# hash 100 ") + 12;
    text[at] = text[at] == 'f' ? 'e' : 'f';
    std::ofstream(record, std::ios::trunc) << text;
    const std::string drift = R"SH(
        ASAN_OPTIONS=detect_leaks=0 timeout 30 "$0" --replay "$1"
        echo "exit $?"
    )SH";
    out = UnderX(drift, {record}, status);
    EXPECT_NE(out.find(": the replay drifted from the record at tick 100: "), std::string::npos)
        << out;
    EXPECT_NE(out.find("exit 3"), std::string::npos) << out;
    std::filesystem::remove(script);
    std::filesystem::remove(record);
}

}  // namespace
