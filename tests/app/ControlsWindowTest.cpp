// The runner's controls in a real window on a virtual X display, driven by synthetic keys and
// focus changes: presses shorter than a tick, pausing, watching a replay and taking it over, a
// long seek's progress, resuming a saved game, a record that fills its disk, and the end screen
// of a game lost and a new game after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "SmallDisk.h"
#include "app/InputScript.h"
#include "app/ProgramRun.h"
#include "app/StateDump.h"
#include "seam/InputDevices.h"
#include "seam/Keys.h"
#include "units/UnitConstsModule.h"

namespace {

// The `key value` lines a window script printed.
std::map<std::string, std::string> Said(const std::string& out) {
    std::map<std::string, std::string> said;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        if (space != std::string::npos)
            said[line.substr(0, space)] = line.substr(space + 1);
    }
    return said;
}

InputScript ParseFile(const std::filesystem::path& file) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(ParseInputScript(ReadFile(file), file.string(), script, error)) << error;
    return script;
}

bool HaveWindowTools() {
    for (const char* tool : {"xvfb-run", "xdotool", "import", "convert", "compare"})
        if (!Have(tool))
            return false;
    return true;
}

// The window's libraries keep memory of their own until exit: not ours to find. `focus`
// gives the game's window the focus; `unfocus` gives it to the root window.
const std::string WindowHelpers = R"SH(
    export ASAN_OPTIONS=detect_leaks=0
    window() { xdotool search --sync --name '^Quarkfront$' | head -n 1; }
    focus() { xdotool windowfocus --sync "$(window)"; }
    unfocus() { xdotool windowfocus "$(xdotool search --maxdepth 0 --name '' | head -n 1)"; }
    # The colour of view pixel (x, y) of the window, which sits centred on the 1024 x 768 screen.
    pixel() {
        import -window root -crop 1x1+$(($1 + 112))+$(($2 + 84)) -depth 8 txt:- |
            grep -o '#[0-9A-F]\{6\}' | head -n 1
    }
)SH";

// The tick of the first event of `kind` with `code` going `down` in the record, 0 for none.
int32_t TickOf(const InputScript& record, ScriptEventKind kind, uint8_t code, bool down) {
    for (const ScriptEvent& e : record.Events)
        if (e.Kind == kind && e.Code == code && e.Down == down)
            return e.Tick;
    return 0;
}

// The game as the record leaves it after `ticks` (all of it for 0), replayed headless.
nlohmann::json Replayed(const std::filesystem::path& record, int32_t ticks) {
    int status = -1;
    std::string command = "ASAN_OPTIONS=detect_leaks=0 " + Quoted(QF_BINARY) +
                          " --headless --input " + Quoted(record.string()) + " --dump -";
    if (ticks > 0)
        command += " --ticks " + std::to_string(ticks);
    const std::string out = Output(command, status);
    EXPECT_EQ(status, 0) << out;
    return nlohmann::json::parse(out, nullptr, false);
}

// Every press counts, however short: each is seen down for one tick and up on the next, and the
// record holds what the game saw.
TEST(ControlsWindow, AKeyTapOfNoTimeAClickInsideATickAndAltThreeAsOneChordEachAct) {
    if (!HaveWindowTools())
        GTEST_SKIP() << "the X tools are not installed";
    const std::filesystem::path record = TempFile("quick-presses.txt");
    // The cursor starts at the view's top left corner and stays there when pushed further (SDL
    // makes nothing of the first motion it sees); then 15 counts each way put it on the first
    // production button, the Scavenger's.
    const std::string script = WindowHelpers + R"SH(
        timeout 40 "$0" --record "$1" & game=$!
        focus
        sleep 1.5
        xdotool mousemove_relative -- -50 -50; sleep 0.2; xdotool mousemove_relative -- -50 -50
        sleep 0.2
        xdotool mousemove_relative -- 15 15
        sleep 0.3
        xdotool key --delay 0 alt+3
        sleep 0.3
        xdotool key --delay 0 Return
        sleep 0.3
        xdotool mousedown 1 mouseup 1
        sleep 0.5
        xdotool keydown Escape; sleep 0.2; xdotool keyup Escape
        wait $game
        echo "exit $?"
    )SH";
    // xdotool sends a chord's four events one by one: on a busy machine the game may read its
    // keyboard between them, which a player's chord never meets. Such a run shows Alt and 3 seen
    // in two ticks, and is played again.
    InputScript recorded;
    for (int run = 1; run <= 3; ++run) {
        int status = -1;
        const std::string out = UnderX(script, {record.string()}, status);
        ASSERT_EQ(Said(out)["exit"], "0") << out;
        recorded = ParseFile(record);
        if (TickOf(recorded, ScriptEventKind::Key, KeyLeftAlt, true) ==
            TickOf(recorded, ScriptEventKind::Key, KeyDigit3, true))
            break;
    }
    const std::string text = ReadFile(record);
    struct Press {
        const char* what;
        ScriptEventKind kind;
        uint8_t code;
    };
    const Press presses[] = {
        {"Alt of Alt+3", ScriptEventKind::Key, KeyLeftAlt},
        {"3 of Alt+3", ScriptEventKind::Key, KeyDigit3},
        {"the tap of Enter", ScriptEventKind::Key, KeyEnter},
        {"the click", ScriptEventKind::Button, MouseLeft},
    };
    for (const Press& p : presses) {
        const int32_t down = TickOf(recorded, p.kind, p.code, true);
        EXPECT_GT(down, 0) << p.what << " never reached the game\n" << text;
        EXPECT_EQ(TickOf(recorded, p.kind, p.code, false), down + 1) << p.what << "\n" << text;
    }
    EXPECT_EQ(TickOf(recorded, ScriptEventKind::Key, KeyLeftAlt, true),
              TickOf(recorded, ScriptEventKind::Key, KeyDigit3, true))
        << "Alt and 3 in one tick";

    // Each acted: one meteor called down in the tick Enter was seen, and a Plasma Tank being
    // built with a Scavenger waiting behind it.
    const int32_t enter = TickOf(recorded, ScriptEventKind::Key, KeyEnter, true);
    EXPECT_EQ(Replayed(record, enter - 1)["Meteors"].size(), 0u);
    EXPECT_EQ(Replayed(record, enter)["Meteors"].size(), 1u);
    const nlohmann::json queue = Replayed(record, 0)["ProductionQueues"][0];
    EXPECT_EQ(queue["Building"], PlasmaTank) << queue;
    EXPECT_EQ(queue["Queue"], nlohmann::json::array({Scavenger})) << queue;
    std::filesystem::remove(record);
}

TEST(ControlsWindow, PausingByPOrByLosingTheFocusLeavesOutOfTheRecordWhatThePauseTook) {
    if (!HaveWindowTools())
        GTEST_SKIP() << "the X tools are not installed";
    const std::filesystem::path record = TempFile("paused-window.txt");
    // About three seconds of play, with four seconds of pause in between: two by P, two with
    // the focus elsewhere (and P to go on once it is back).
    const std::string script = WindowHelpers + R"SH(
        timeout 40 "$0" --record "$1" & game=$!
        focus
        sleep 2
        xdotool key p
        sleep 1
        echo "frame $(pixel 230 300)"
        echo "inside $(pixel 245 281)"
        sleep 1
        xdotool key p
        sleep 1
        unfocus
        sleep 2
        focus
        xdotool key p
        sleep 1
        xdotool keydown Escape; sleep 0.2; xdotool keyup Escape
        wait $game
        echo "exit $?"
    )SH";
    int status = -1;
    const std::string out = UnderX(script, {record.string()}, status);
    const std::map<std::string, std::string> said = Said(out);
    EXPECT_EQ(said.at("exit"), "0") << out;
    // The notice over the picture: its frame, and its black inside.
    EXPECT_EQ(said.at("frame"), "#D4B980") << out;
    EXPECT_EQ(said.at("inside"), "#000000") << out;

    const InputScript recorded = ParseFile(record);
    // Three seconds are 120 ticks; a pause that let the game run would have made it 280 more.
    EXPECT_GT(recorded.EndTick, 40) << out;
    EXPECT_LT(recorded.EndTick, 200) << out;
    for (const ScriptEvent& e : recorded.Events)
        EXPECT_FALSE(e.Kind == ScriptEventKind::Key && e.Code == KeyP) << "P reached the game";
    std::filesystem::remove(record);
}

TEST(ControlsWindow, AReplaySeeksPausesShowsItsBarAndIsTakenOverIntoANewRecord) {
    if (!HaveWindowTools())
        GTEST_SKIP() << "the X tools are not installed";
    const std::filesystem::path script = TempFile("watch-input.txt");
    const std::filesystem::path old = TempFile("watch-old.txt");
    const std::filesystem::path taken = TempFile("watch-taken.txt");
    std::ofstream(script) << "2 mouse 300 200\n20 key Right down\n60 key Right up\n# end 2000\n";
    int status = -1;
    std::string out =
        Output("ASAN_OPTIONS=detect_leaks=0 " + Quoted(QF_BINARY) + " --headless --input " +
                   Quoted(script.string()) + " --record " + Quoted(old.string()),
               status);
    ASSERT_EQ(status, 0) << out;

    // A seek of 10 seconds and a pause, with the bar along the bottom; then Enter takes over and
    // Escape, now the player's, quits the game.
    const std::string watch = WindowHelpers + R"SH(
        timeout 40 "$0" --replay "$1" --record "$2" & game=$!
        focus
        sleep 1.5
        xdotool key Right
        sleep 0.3
        xdotool key space
        sleep 0.5
        echo "bar $(pixel 3 597)"
        echo "above $(pixel 3 580)"
        xdotool key Return
        sleep 1
        xdotool keydown Escape; sleep 0.2; xdotool keyup Escape
        wait $game
        echo "exit $?"
    )SH";
    out = UnderX(watch, {old.string(), taken.string()}, status);
    const std::map<std::string, std::string> said = Said(out);
    EXPECT_EQ(said.at("exit"), "0") << out;
    EXPECT_NE(said.at("bar"), "#11402A") << out;
    EXPECT_EQ(said.at("above"), "#11402A") << out;
    const size_t replayed = out.find(old.string() + ": replayed to tick ");
    ASSERT_NE(replayed, std::string::npos) << out;
    const int32_t takenOverAt = std::atoi(out.c_str() + replayed + old.string().size() + 19);
    EXPECT_GT(takenOverAt, 400) << out;

    // The new record: the replay up to the take-over, then the live game to the player's Escape;
    // it replays whole.
    const InputScript recorded = ParseFile(taken);
    EXPECT_GT(recorded.EndTick, takenOverAt);
    EXPECT_LT(recorded.EndTick, 2000);
    out = Output("ASAN_OPTIONS=detect_leaks=0 " + Quoted(QF_BINARY) + " --headless --input " +
                     Quoted(taken.string()) + " --dump -",
                 status);
    EXPECT_EQ(status, 0) << out;
    for (const auto& file : {script, old, taken})
        std::filesystem::remove(file);
}

TEST(ControlsWindow, AGameSavedByEscapeResumesAtItsLastTickAndPlaysOnIntoTheNewRecord) {
    if (!HaveWindowTools())
        GTEST_SKIP() << "the X tools are not installed";
    const std::filesystem::path script = TempFile("resume-input.txt");
    const std::filesystem::path old = TempFile("resume-old.txt");
    const std::filesystem::path resumed = TempFile("resume-new.txt");
    const std::filesystem::path expected = TempFile("resume-expected.png");
    const std::filesystem::path shot = TempFile("resume-shot.png");
    // Played, then quit with Escape at tick 200: the save.
    std::ofstream(script) << "2 mouse 300 200\n20 key Right down\n60 key Right up\n"
                             "200 key Escape down\n";
    const std::string binary = "ASAN_OPTIONS=detect_leaks=0 " + Quoted(QF_BINARY);
    int status = -1;
    std::string out = Output(binary + " --headless --input " + Quoted(script.string()) +
                                 " --record " + Quoted(old.string()),
                             status);
    ASSERT_EQ(status, 0) << out;
    // The picture the game showed last, the one before the quitting tick.
    out = Output(binary + " --headless --input " + Quoted(old.string()) +
                     " --ticks 199 --screenshot " + Quoted(expected.string()),
                 status);
    ASSERT_EQ(status, 0) << out;

    // Paused at once, while it loads: once loaded the game stands paused, and the picture is the
    // save's, but for the notice. Then a Plasma Tank bought with Alt+3, and Escape.
    const std::string play = WindowHelpers + R"SH(
        timeout 40 "$0" --resume "$1" --record "$2" & game=$!
        focus
        xdotool key p
        for attempt in $(seq 1 100); do
            [ "$(pixel 230 300)" = "#D4B980" ] && break
            sleep 0.1
        done
        import -window "$(window)" "$3"
        xdotool key p
        sleep 0.5
        xdotool keydown Alt_L; xdotool keydown 3; sleep 0.3; xdotool keyup 3; xdotool keyup Alt_L
        sleep 0.5
        xdotool keydown Escape; sleep 0.2; xdotool keyup Escape
        wait $game
        echo "exit $?"
    )SH";
    out = UnderX(play, {old.string(), resumed.string(), shot.string()}, status);
    EXPECT_EQ(Said(out)["exit"], "0") << out;
    // The record has its checkpoints at ticks 100 and 200, where it ended.
    EXPECT_NE(out.find(old.string() +
                       ": played on from tick 199, the same game at both checkpoints on the way\n"),
              std::string::npos)
        << out;

    // Above the notice, the window's picture is the headless one at tick 199 to the pixel.
    const std::string differ = "convert " + Quoted(shot.string()) +
                               " -crop 800x270+0+0 +repage png:- | compare -metric "
                               "AE png:- \\( " +
                               Quoted(expected.string()) +
                               " -crop 800x270+0+0 +repage \\) null: 2>&1";
    out = Output(differ, status);
    EXPECT_EQ(out, "0") << differ;

    // The new record replays whole: the save's checkpoints, then the tank ordered.
    const InputScript before = ParseFile(old);
    const InputScript after = ParseFile(resumed);
    ASSERT_GE(after.Checkpoints.size(), 2u);
    EXPECT_EQ(after.Checkpoints[0].Tick, 100);
    EXPECT_EQ(after.Checkpoints[0].Hash, before.Checkpoints[0].Hash);
    EXPECT_GT(after.EndTick, 199);
    out = Output(binary + " --headless --input " + Quoted(resumed.string()) + " --dump -", status);
    ASSERT_EQ(status, 0) << out;
    const nlohmann::json dump = nlohmann::json::parse(out);
    int tanks = 0;
    for (const nlohmann::json& unit : dump["Units"])
        tanks += unit["UnitType"] == PlasmaTank && unit["Owner"] == 1;  // the human player
    const nlohmann::json& queue = dump["ProductionQueues"][0];
    tanks += queue["Busy"] == true && queue["Building"] == PlasmaTank;
    for (const nlohmann::json& waiting : queue["Queue"])
        tanks += waiting == PlasmaTank;
    EXPECT_EQ(tanks, 1) << queue;
    for (const auto& file : {script, old, resumed, expected, shot})
        std::filesystem::remove(file);
}

// The player clicks on the Core and holds Delete: it is gone, and the end screen comes up over
// the field within ten seconds; N starts a new game from the opening, recorded as a new game:
// beside the record the player named, or as a new saved game.
TEST(ControlsWindow, ADefeatShowsTheEndScreenAndNStartsANewGameFromTheOpening) {
    if (!HaveWindowTools())
        GTEST_SKIP() << "the X tools are not installed";
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "recorded into a file named" : "saved");
        const std::filesystem::path record = TempFile("lost-game.txt");
        const std::filesystem::path next = TempFile("lost-game-2.txt");
        const std::filesystem::path state = TempFile("lost-state");
        std::filesystem::remove(next);
        std::filesystem::remove_all(state);
        // The human Core stands at view (500, 280) at the opening; the cursor starts at the top
        // left and goes there in steps, each of which the window sees whole.
        const std::string script = WindowHelpers + R"SH(
            if [ "$1" = named ]; then set -- --record "$2"; else export XDG_STATE_HOME="$2"; set --; fi
            timeout 60 "$0" "$@" & game=$!
            focus
            sleep 1.5
            xdotool mousemove_relative -- -50 -50; sleep 0.2; xdotool mousemove_relative -- -50 -50
            sleep 0.2
            for step in 1 2 3 4 5; do xdotool mousemove_relative -- 100 56; sleep 0.1; done
            sleep 0.3
            xdotool mousedown 1; sleep 0.05; xdotool mouseup 1
            sleep 0.3
            xdotool keydown Delete; sleep 0.5; xdotool keyup Delete
            start=$(date +%s%N)
            for attempt in $(seq 1 50); do
                [ "$(pixel 770 250)" = "#121A24" ] && break
                sleep 0.2
            done
            echo "panel $(pixel 770 250) $(( ($(date +%s%N) - start) / 1000000 ))"
            xdotool key n
            sleep 4
            xdotool keydown Escape; sleep 0.2; xdotool keyup Escape
            wait $game
            echo "exit $?"
        )SH";
        int status = -1;
        const std::string out = UnderX(
            script, {named ? "named" : "saved", named ? record.string() : state.string()}, status);
        std::map<std::string, std::string> said = Said(out);
        EXPECT_EQ(said["exit"], "0") << out;
        std::istringstream panel(said["panel"]);
        std::string colour;
        int64_t waited = -1;
        panel >> colour >> waited;
        EXPECT_EQ(colour, "#121A24") << "the end screen's panel\n" << out;
        EXPECT_LT(waited, 10000) << out;

        // The game lost, and the new one after it, oldest first.
        std::vector<std::filesystem::path> games = {record, next};
        if (named) {
            EXPECT_NE(out.find("the new game is recorded into " + next.string()), std::string::npos)
                << out;
        } else {
            games.clear();
            for (const auto& entry :
                 std::filesystem::directory_iterator(state / "quarkfront" / "games"))
                games.push_back(entry.path());
            std::sort(games.begin(), games.end());
            ASSERT_EQ(games.size(), 2u) << out;
        }
        const InputScript lost = ParseFile(games[0]);
        EXPECT_GT(lost.EndTick, 120) << out;
        EXPECT_FALSE(Replayed(games[0], 0)["Players"][0]["InGame"].get<bool>())
            << "the Core is gone";
        // The new game began at the opening: played from the opening, its own input reaches the
        // hash the window took at its first checkpoint. That checkpoint may be the last one,
        // taken with the Escape that ended it, when a busy machine plays fewer than 100 ticks.
        const InputScript fresh = ParseFile(games[1]);
        ASSERT_FALSE(fresh.Checkpoints.empty()) << ReadFile(games[1]);
        int hashStatus = -1;
        const std::string opening =
            Output("ASAN_OPTIONS=detect_leaks=0 " + Quoted(QF_BINARY) + " --headless --input " +
                       Quoted(games[1].string()) + " --ticks " +
                       std::to_string(fresh.Checkpoints.front().Tick) + " --dump -",
                   hashStatus);
        EXPECT_EQ(hashStatus, 0) << opening;
        EXPECT_EQ(nlohmann::json::parse(opening, nullptr, false)["StateHash"],
                  HashText(fresh.Checkpoints.front().Hash))
            << ReadFile(games[1]);
        std::filesystem::remove(record);
        std::filesystem::remove(next);
        std::filesystem::remove_all(state);
    }
}

// A seek through a long record shows how far it has got, its bar filling as it goes, while the
// window answers: Escape stops it where it is, and a second Escape stops watching.
TEST(ControlsWindow, ALongSeekShowsHowFarItHasGotAndEscapeStopsItWhereItIs) {
    if (!HaveWindowTools())
        GTEST_SKIP() << "the X tools are not installed";
    const std::filesystem::path record = TempFile("long-seek.txt");
    std::ofstream(record) << "3 mouse 4 4\n# end 40000\n";
    // Ten minutes on, by PageUp ten times. The seek's box is framed at view (400, 260); its bar
    // runs along view row 302 from x 220 to 580, done in the colour 0x9C6A2E.
    const std::string watch = WindowHelpers + R"SH(
        timeout 60 "$0" --replay "$1" & game=$!
        focus
        sleep 1.5
        xdotool key --delay 20 --repeat 10 Page_Up
        done_width() {
            import -window root -crop 360x1+$((220 + 112))+$((302 + 84)) -depth 8 txt:- |
                grep -c '#2E6A9C'
        }
        for attempt in $(seq 1 100); do
            [ "$(pixel 400 260)" = "#D4B980" ] && break
            sleep 0.05
        done
        echo "box $(pixel 400 260)"
        echo "first $(done_width)"
        sleep 1
        echo "second $(done_width)"
        xdotool key Escape
        sleep 0.5
        echo "stopped $(pixel 400 260)"
        xdotool key Escape
        wait $game
        echo "exit $?"
    )SH";
    int status = -1;
    const std::string out = UnderX(watch, {record.string()}, status);
    const std::map<std::string, std::string> said = Said(out);
    EXPECT_EQ(said.at("box"), "#D4B980") << out;
    const int first = std::atoi(said.at("first").c_str());
    const int second = std::atoi(said.at("second").c_str());
    EXPECT_GT(second, first) << out;
    EXPECT_LT(second, 360) << out;
    EXPECT_NE(said.at("stopped"), "#D4B980") << out;
    EXPECT_EQ(said.at("exit"), "0") << out;
    const std::string replayed = record.string() + ": replayed to tick ";
    const size_t at = out.find(replayed);
    ASSERT_NE(at, std::string::npos) << out;
    const int32_t stoppedAt = std::atoi(out.c_str() + at + replayed.size());
    EXPECT_GT(stoppedAt, 100) << out;
    EXPECT_LT(stoppedAt, 10 * 2400) << out;
    std::filesystem::remove(record);
}

#ifdef __linux__
// A record that fills its disk is said over the picture at once, and the game goes on; when the
// disk has room again, every line kept meanwhile is written, and that is said too. The disk is
// 4 KB and the game resumed has 6 KB of lines: the new record fills it while the old game loads.
TEST(ControlsWindow, ARecordThatFillsItsDiskIsSaidAtOnceAndLosesNothingWhenThereIsRoomAgain) {
    if (!HaveWindowTools())
        GTEST_SKIP() << "the X tools are not installed";
    const std::filesystem::path disk = TempFile("full-disk");
    if (!MountSmallDisk(disk, 4096))
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const std::filesystem::path script = TempFile("full-input.txt");
    const std::filesystem::path old = TempFile("full-old.txt");
    const std::filesystem::path whileFull = TempFile("full-while.txt");
    const std::filesystem::path record = disk / "game.txt";
    {
        std::ofstream moves(script);
        for (int32_t tick = 2; tick <= 401; ++tick)
            moves << tick << " mouse " << (tick % 2 != 0 ? 1 : -1) << " 0\n";
        moves << "# end 420\n";
    }
    const std::string binary = "ASAN_OPTIONS=detect_leaks=0 " + Quoted(QF_BINARY);
    int status = -1;
    std::string out = Output(binary + " --headless --input " + Quoted(script.string()) +
                                 " --record " + Quoted(old.string()),
                             status);
    ASSERT_EQ(status, 0) << out;
    const std::string oldText = ReadFile(old);
    ASSERT_GT(oldText.size(), 4096u);

    // The notice's dark red, 0x10105A, inside its box at the top of the picture; with the disk
    // grown, the plain black of "The game is saved again".
    const std::string play = WindowHelpers + R"SH(
        timeout 40 "$0" --resume "$1" --record "$2/game.txt" & game=$!
        focus
        for attempt in $(seq 1 100); do
            [ "$(pixel 105 101)" = "#5A1010" ] && break
            sleep 0.1
        done
        echo "full $(pixel 105 101)"
        cp "$2/game.txt" "$3"
        mount -o remount,size=64k "$2"
        for attempt in $(seq 1 100); do
            [ "$(pixel 105 101)" = "#000000" ] && break
            sleep 0.1
        done
        echo "room $(pixel 105 101)"
        xdotool keydown Escape; sleep 0.2; xdotool keyup Escape
        wait $game
        echo "exit $?"
    )SH";
    out = UnderX(play, {old.string(), disk.string(), whileFull.string()}, status);
    const std::map<std::string, std::string> said = Said(out);
    EXPECT_EQ(said.at("full"), "#5A1010") << out;
    EXPECT_EQ(said.at("room"), "#000000") << out;
    EXPECT_EQ(said.at("exit"), "0") << out;
    EXPECT_NE(out.find(old.string() + ": played on from tick 420, the same game at "),
              std::string::npos)
        << out;

    // While the disk was full the file held whole lines of the old game, and no more than fit.
    const std::string full = ReadFile(whileFull);
    ASSERT_FALSE(full.empty());
    EXPECT_LE(full.size(), 4096u);
    EXPECT_EQ(full.back(), '\n');
    EXPECT_EQ(oldText.compare(0, full.size(), full), 0) << full;
    // Then it got every line: the old game's whole, and the record replays to its end.
    const std::string oldLines = oldText.substr(0, oldText.find('\n', oldText.find("\n401 ")) + 1);
    const std::string saved = ReadFile(record);
    EXPECT_EQ(saved.compare(0, oldLines.size(), oldLines), 0) << saved;
    out = Output(binary + " --headless --input " + Quoted(record.string()) + " --dump -", status);
    EXPECT_EQ(status, 0) << out;
    umount(disk.c_str());
    for (const auto& file : {script, old, whileFull, disk})
        std::filesystem::remove_all(file);
}
#endif

}  // namespace
