// The game in a real window on a virtual X display: it starts, stays up, shows its picture, saves
// it with F12, and ends cleanly when asked to stop (SDL turns the termination signal into the same
// quit event as closing the window); a display that cannot be had, named; and the pace it keeps
// in the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PngFile.h"
#include "TestFiles.h"
#include "app/ProgramRun.h"

namespace {

TEST(Window, StaysUpShowsTheGroundSavesItWithF12ToThePicturesAndClosesCleanly) {
    for (const char* tool : {"xvfb-run", "xdotool", "import", "identify"})
        if (!Have(tool))
            GTEST_SKIP() << tool << " is not installed";

    // Screen 1024 x 768: the 800 x 600 window sits centred, from (112, 84). The samples are
    // view points well inside the battlefield. The game runs in a folder of its own ($1); F12
    // leaves its picture in the pictures folder, and says so over the picture.
    const std::string script = R"SH(
        cd "$1" || exit 1
        # The window system's libraries keep memory of their own until exit: not ours to find.
        ASAN_OPTIONS=detect_leaks=0 "$0" & game=$!
        sleep 2
        if ! kill -0 $game 2>/dev/null; then echo "running no"; exit 0; fi
        echo "running yes"
        echo "window $(xdotool search --name '^Quarkfront$' | wc -l)"
        # A loaded machine may still be in the game's first second: give the ticks a moment.
        for attempt in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
            ground=0
            for p in 300,200 700,200 512,384 300,450 700,450; do
                x=${p%,*}; y=${p#*,}
                pixel=$(import -window root -crop 1x1+$x+$y -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1)
                # The ground 0x2A4011 is blue 0x2A, green 0x40, red 0x11: #11402A on the screen.
                [ "$pixel" = "#11402A" ] && ground=$((ground + 1))
            done
            [ $ground -ge 3 ] && break
            sleep 0.5
        done
        echo "ground $ground"
        xdotool search --name '^Quarkfront$' windowfocus; sleep 0.5
        xdotool key F12
        # The notice over the picture, its frame #D4B980 along its top at view (400, 220), for
        # two seconds.
        notice() { import -window root -crop 1x1+512+304 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1; }
        for attempt in 1 2 3 4 5 6 7 8 9 10; do
            [ "$(notice)" = "#D4B980" ] && echo "notice shown" && break
            sleep 0.2
        done
        for attempt in 1 2 3 4 5 6 7 8 9 10; do
            [ "$(notice)" != "#D4B980" ] && echo "notice gone" && break
            sleep 0.5
        done
        for attempt in 1 2 3 4 5 6 7 8 9 10; do
            shot=$(ls "$XDG_PICTURES_DIR"/Quarkfront/quarkfront-*.png 2>/dev/null | head -n 1)
            [ -n "$shot" ] && break
            sleep 0.5
        done
        echo "elsewhere $(ls quarkfront-*.png 2>/dev/null | wc -l)"
        # ImageMagick reads it: the picture's size, and the ground at view point (188, 116).
        echo "shot $(identify -format '%m %w %h' "$shot" 2>&1)"
        echo "shot-ground $(convert "$shot" -crop 1x1+188+116 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1)"
        kill -TERM $game
        wait $game
        echo "exit $?"
    )SH";
    const std::filesystem::path folder = TempFile("window");
    std::filesystem::create_directory(folder);
    int status = -1;
    const std::string out = UnderX(script, {folder.string()}, status);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(status, 0) << out;

    std::istringstream lines(out);
    std::string line;
    std::map<std::string, std::string> said;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        if (space == std::string::npos)
            continue;
        const std::string key = line.substr(0, space), value = line.substr(space + 1);
        said[key] = value;
    }
    EXPECT_EQ(said["running"], "yes") << out;
    EXPECT_EQ(said["window"], "1") << out;
    EXPECT_GE(std::atoi(said["ground"].c_str()), 3)
        << "the battlefield's ground colour should fill the view\n"
        << out;
    EXPECT_EQ(said["notice"], "gone") << out;
    EXPECT_NE(out.find("notice shown\n"), std::string::npos) << out;
    EXPECT_EQ(said["elsewhere"], "0") << "F12 saves into the pictures folder alone\n" << out;
    EXPECT_EQ(said["shot"], "PNG 800 600") << out;
    EXPECT_EQ(said["shot-ground"], "#11402A") << out;
    EXPECT_EQ(said["exit"], "0") << out;
}

// The window carries the game's icon for the window system to show (_NET_WM_ICON on X11): the
// very picture the desktop's icon of 64 pixels is, drawn by the same code.
TEST(Window, CarriesTheGamesIconAsTheDesktopHasIt) {
    for (const char* tool : {"xvfb-run", "xdotool", "xprop"})
        if (!Have(tool))
            GTEST_SKIP() << tool << " is not installed";
    const std::string script = R"SH(
        ASAN_OPTIONS=detect_leaks=0 "$0" & game=$!
        for attempt in $(seq 1 40); do
            window=$(xdotool search --name '^Quarkfront$' | head -n 1)
            [ -n "$window" ] && break
            sleep 0.25
        done
        # Given just after the window shows.
        for attempt in $(seq 1 20); do
            xprop -id "$window" _NET_WM_ICON | grep -q '^_NET_WM_ICON(CARDINAL) = ' && break
            sleep 0.25
        done
        # Told after the game has gone, so that none of its lines falls into the numbers.
        icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON)
        kill -TERM $game
        wait $game
        echo "$icon"
    )SH";
    int status = -1;
    const std::string out = UnderX(script, {}, status);
    const size_t start = out.find("_NET_WM_ICON = ");
    ASSERT_NE(start, std::string::npos) << "no icon\n" << out.substr(0, 300);
    std::istringstream numbers(out.substr(start + 15));
    std::vector<uint32_t> icon;
    for (std::string number; std::getline(numbers, number, ',') && icon.size() < 2 + 64 * 64;)
        icon.push_back(static_cast<uint32_t>(std::stoul(number)));
    ASSERT_EQ(icon.size(), 2u + 64 * 64);
    EXPECT_EQ(icon[0], 64u);
    EXPECT_EQ(icon[1], 64u);

    const std::string desktop =
        (std::filesystem::path(QF_BINARY).parent_path() / "icons/hicolor/64x64/apps/quarkfront.png")
            .string();
    PngPicture png;
    std::string error;
    ASSERT_TRUE(ReadPng(desktop, png, error)) << error;
    int differing = 0;
    for (int32_t y = 0; y < 64; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            // The property is opaque 0xAARRGGBB; the picture 0x00BBGGRR.
            const uint32_t p = png.At(x, y);
            const uint32_t argb =
                0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p & 0xFF0000) >> 16;
            differing += icon[2 + y * 64 + x] != argb ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "of the icon's 4096 pixels differ from " << desktop;
}

// Paused, the game still ends by its ways out, as closing the window ends it: Escape, Alt+F4
// (which reaches the game as keys here, with no window manager to take it) and the window's
// closing (SDL turns the termination signal into the same quit event).
TEST(Window, APausedGameEndsByEscapeAltF4OrClosingTheWindow) {
    for (const char* tool : {"xvfb-run", "xdotool"})
        if (!Have(tool))
            GTEST_SKIP() << tool << " is not installed";
    const std::string script = R"SH(
        ASAN_OPTIONS=detect_leaks=0 "$0" --record "$2" & game=$!
        for attempt in $(seq 1 40); do
            window=$(xdotool search --name '^Quarkfront$' | head -n 1)
            [ -n "$window" ] && break
            sleep 0.25
        done
        # Past the first second, in which the game takes no input, however slow the start.
        sleep 2
        xdotool windowfocus "$window"; sleep 0.3
        xdotool keydown p; sleep 0.1; xdotool keyup p; sleep 0.5
        case $1 in
            escape) xdotool keydown Escape; sleep 0.1; xdotool keyup Escape ;;
            alt-f4) xdotool keydown alt; xdotool keydown F4; sleep 0.1; xdotool keyup F4; xdotool keyup alt ;;
            close) kill -TERM $game ;;
        esac
        for attempt in 1 2 3 4 5 6 7 8 9 10; do
            kill -0 $game 2>/dev/null || break
            sleep 0.5
        done
        if kill -0 $game 2>/dev/null; then echo "exit still running"; kill -KILL $game; else wait $game; echo "exit $?"; fi
    )SH";
    for (const char* way : {"escape", "alt-f4", "close"}) {
        const std::filesystem::path record = TempFile("paused-record.txt");
        int status = -1;
        const std::string out = UnderX(script, {way, record.string()}, status);
        EXPECT_NE(out.find("exit 0\n"), std::string::npos) << way << "\n" << out;
        // The record ends where the game was paused, the last state the player saw.
        const std::string text = ReadFile(record);
        EXPECT_NE(text.find("\n# end "), std::string::npos) << way << "\n" << text;
        std::filesystem::remove(record);
    }
}

// A display that cannot be had is named as the environment gives it, in our one line, with no
// line of a library's before it.
TEST(Window, ADisplayThatCannotBeReachedIsNamedInOneLine) {
    const std::string runtime = TempFile("runtime").string();
    std::filesystem::create_directory(runtime);
    struct Case {
        std::string environment;
        std::string says;
    };
    const Case cases[] = {
        {"-u DISPLAY -u WAYLAND_DISPLAY",
         "there is no display to show it on (DISPLAY and WAYLAND_DISPLAY are not set)"},
        {"-u WAYLAND_DISPLAY DISPLAY=:7319", "the display :7319 (DISPLAY) cannot be reached"},
        {"-u DISPLAY -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-7319",
         "the Wayland display wayland-7319 (WAYLAND_DISPLAY, and XDG_RUNTIME_DIR is not set) "
         "cannot be reached"},
        {"DISPLAY=:7319 WAYLAND_DISPLAY=wayland-7319 XDG_RUNTIME_DIR=" + Quoted(runtime),
         "neither the display :7319 (DISPLAY) nor the Wayland display wayland-7319 "
         "(WAYLAND_DISPLAY) can be reached"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path err = TempFile("display-stderr");
        int status = -1;
        const std::string out =
            Output("env -u SDL_VIDEODRIVER " + c.environment + " ASAN_OPTIONS=detect_leaks=0 " +
                       Quoted(QF_BINARY) + " 2>" + Quoted(err.string()),
                   status);
        EXPECT_EQ(status, 1) << c.environment;
        EXPECT_EQ(out, "");
        EXPECT_EQ(ReadFile(err), "quarkfront: cannot open the window: " + c.says + "\n")
            << c.environment;
        std::filesystem::remove(err);
    }
    std::filesystem::remove_all(runtime);
}

// The game's pace in its window, told on a "pace:" line (tests/app/window-pace.sh): a figure for
// the reader, for how busy the machine is must not decide whether a test passes.
TEST(Window, ToldItsPace) {
    for (const char* tool : {"xvfb-run", "xdotool"})
        if (!Have(tool))
            GTEST_SKIP() << tool << " is not installed";
    const std::filesystem::path record = TempFile("pace-record.txt");
    const std::string script = R"SH(
        ASAN_OPTIONS=detect_leaks=0 "$1" "the window on Linux" "$2" "$0"
    )SH";
    int status = -1;
    const std::string out =
        UnderX(script, {std::string(QF_SOURCE_DIR) + "/tests/app/window-pace.sh", record.string()},
               status);
    std::filesystem::remove(record);
    EXPECT_EQ(status, 0) << out;
    const size_t pace = out.find("pace: ");
    ASSERT_NE(pace, std::string::npos) << out;
    std::cout << out.substr(pace, out.find('\n', pace) - pace) << "\n";
}

}  // namespace
