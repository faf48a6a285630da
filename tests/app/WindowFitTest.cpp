// The window fits the screen it opens on, on a virtual X display: as large as the desktop's scale
// asks, a --scale that does not fit lowered with a note; fullscreen filled at the largest scale
// that fits, whole or not, crisp and letterboxed, with the mouse's counts taken as they come.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PngFile.h"
#include "TestFiles.h"
#include "app/ProgramRun.h"

namespace {

// The "key value" lines of `out`, the last of each key.
std::map<std::string, std::string> LinesSaid(const std::string& out) {
    std::map<std::string, std::string> said;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const size_t space = line.find(' ');
        if (space != std::string::npos)
            said[line.substr(0, space)] = line.substr(space + 1);
    }
    return said;
}

// The desktop's scale (Xft.dpi, $1, none when empty), the game with `$2` for arguments, and the
// window's place once it is up. Xvfb is kept from resetting when the setting's client goes.
constexpr char WindowPlaceScript[] = R"SH(
    [ -n "$1" ] && xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1"
    ASAN_OPTIONS=detect_leaks=0 "$0" $2 & game=$!
    for attempt in $(seq 1 40); do
        window=$(xdotool search --name '^Quarkfront$' | head -n 1)
        [ -n "$window" ] && break
        sleep 0.25
    done
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "place $X,$Y $WIDTH x $HEIGHT"
    kill -TERM $game
    wait $game
)SH";

TEST(WindowFit, StartsAsLargeAsTheDesktopAsksOrAtTheFactorAskedLoweredToFitWithANote) {
    for (const char* tool : {"xvfb-run", "xdotool", "xprop"})
        if (!Have(tool))
            GTEST_SKIP() << tool << " is not installed";
    struct Case {
        const char* screen;
        const char* desktopDpi;
        const char* args;
        const char* place;  // of the window's inside, in the middle of the screen
        const char* note;   // on standard error, or none
    };
    const Case cases[] = {
        {"1024x768", "", "", "112,84 800 x 600", nullptr},
        {"1280x1024", "", "--scale 2", "240,212 800 x 600",
         "quarkfront: --scale 2 does not fit the screen of 1280 x 1024: the window starts at 1x"},
        {"1024x768", "", "--scale 3", "112,84 800 x 600",
         "quarkfront: --scale 3 does not fit the screen of 1024 x 768: the window starts at 1x"},
        {"3840x2160", "", "--scale 3", "720,180 2400 x 1800", nullptr},
        {"1920x1080", "144", "", "360,90 1200 x 900", nullptr},
        // 200 % on 1920 x 1080: as large as the screen has room for, whole or not.
        {"1920x1080", "192", "", "282,32 1355 x 1016", nullptr},
        {"1920x1080", "192", "--scale 1", "560,240 800 x 600", nullptr},
        // An ordinary screen as its desktop gives it: not stretched by 4 %.
        {"1920x1080", "100", "", "560,240 800 x 600", nullptr},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.screen) + " at " + c.desktopDpi + " dpi, " + c.args;
        int status = -1;
        const std::string out = UnderX(WindowPlaceScript, {c.desktopDpi, c.args}, status,
                                       std::string(c.screen) + "x24 -noreset");
        EXPECT_EQ(LinesSaid(out)["place"], c.place) << what << "\n" << out;
        const bool noted = out.find("does not fit the screen") != std::string::npos;
        if (c.note != nullptr)
            EXPECT_NE(out.find(std::string(c.note) + "\n"), std::string::npos) << what << "\n"
                                                                               << out;
        else
            EXPECT_FALSE(noted) << what << "\n" << out;
    }
}

// Fullscreen on 1920 x 1080 and back, with the mouse moved in each, under the window manager $4
// (none when empty): the motions the game saw, as the record holds them, and the screen and the
// picture F12 saved, both taken paused.
constexpr char FullscreenScript[] = R"SH(
    cd "$1" || exit 1
    if [ -n "$4" ]; then "$4" >/dev/null 2>&1 & manager=$!; sleep 1; fi
    ASAN_OPTIONS=detect_leaks=0 "$0" --record "$2" & game=$!
    for attempt in $(seq 1 40); do
        window=$(xdotool search --name '^Quarkfront$' | head -n 1)
        [ -n "$window" ] && break
        sleep 0.25
    done
    xdotool windowactivate "$window" 2>/dev/null || xdotool windowfocus "$window"
    # Past the first second, in which the game takes no input.
    sleep 2
    place() { eval "$(xdotool getwindowgeometry --shell "$window")"; echo "$1 $X,$Y $WIDTH x $HEIGHT"; }
    place opened
    xdotool key F11; sleep 1; place fullscreen
    for move in 1 2 3; do xdotool mousemove_relative -- 15 9; sleep 0.2; done
    xdotool key F11; sleep 1; place windowed
    for move in 1 2; do xdotool mousemove_relative -- -6 4; sleep 0.2; done
    xdotool key F11; sleep 1
    xdotool keydown p; sleep 0.1; xdotool keyup p; sleep 0.5
    import -window root PNG24:"$3"
    xdotool key F12
    for attempt in $(seq 1 20); do
        shot=$(ls "$XDG_PICTURES_DIR"/Quarkfront/quarkfront-*.png 2>/dev/null | head -n 1)
        [ -n "$shot" ] && break
        sleep 0.25
    done
    echo "picture $shot"
    xdotool key Escape
    wait $game
    echo "exit $?"
    [ -n "$4" ] && kill $manager
)SH";

TEST(WindowFit, FullscreenFillsTheScreenCrispAndLetterboxedAndTheMouseCountsStayExact) {
    for (const char* tool : {"xvfb-run", "xdotool", "import"})
        if (!Have(tool))
            GTEST_SKIP() << tool << " is not installed";
    // Without a window manager the game covers the screen itself; with one, it asks it to.
    for (const std::string manager : {"", "openbox"}) {
        if (!manager.empty() && !Have(manager.c_str())) {
            std::cout << "not checked under " << manager << ": it is not installed\n";
            continue;
        }
        const std::string under = manager.empty() ? "with no window manager" : "under " + manager;
        const std::filesystem::path folder = TempFile("fullscreen");
        std::filesystem::create_directory(folder);
        const std::filesystem::path record = folder / "record.txt";
        const std::filesystem::path screen = folder / "screen.png";
        // The picture F12 saves is the only one there.
        std::filesystem::remove_all(TestPictures() / "Quarkfront");
        int status = -1;
        const std::string out =
            UnderX(FullscreenScript, {folder.string(), record.string(), screen.string(), manager},
                   status, "1920x1080x24");
        std::map<std::string, std::string> said = LinesSaid(out);
        EXPECT_EQ(said["fullscreen"], "0,0 1920 x 1080") << under << "\n" << out;
        EXPECT_EQ(said["windowed"], said["opened"]) << under << ": back where it was\n" << out;
        EXPECT_EQ(said["exit"], "0") << under << "\n" << out;

        // Every count as it was made, and nothing of the window's moving under the pointer. A
        // window manager resizes the window after the game asked, and the first motion after
        // that is not to be told from the window's: it goes, one of each toggle's at most.
        std::vector<std::pair<int, int>> motions;
        std::istringstream lines(ReadFile(record));
        for (std::string line; std::getline(lines, line);) {
            int tick = 0, dx = 0, dy = 0;
            char word[8] = {};
            if (std::sscanf(line.c_str(), "%d %7s %d %d", &tick, word, &dx, &dy) == 4 &&
                std::string(word) == "mouse")
                motions.emplace_back(dx, dy);
        }
        const std::vector<std::pair<int, int>> made = {{15, 9}, {15, 9}, {15, 9}, {-6, 4}, {-6, 4}};
        if (manager.empty()) {
            EXPECT_EQ(motions, made) << ReadFile(record);
        } else {
            const std::vector<std::pair<int, int>> atMost = {{15, 9}, {15, 9}, {-6, 4}};
            EXPECT_TRUE(motions == made || motions == atMost) << under << "\n" << ReadFile(record);
        }

        PngPicture shown, picture;
        std::string error;
        ASSERT_TRUE(ReadPng(screen.string(), shown, error)) << error;
        ASSERT_TRUE(ReadPng(said["picture"], picture, error)) << error << "\n" << out;
        ASSERT_EQ(shown.Width, 1920);
        ASSERT_EQ(picture.Width, 800);
        // 1.8 times the picture, 1440 x 1080 from column 240, black bars beside it.
        constexpr int32_t Left = 240, Right = 1680;
        int bars = 0, wrong = 0, colours = 0;
        std::map<uint32_t, int> seen;
        for (int32_t y = 0; y < 1080; y += 3) {
            for (int32_t x = 0; x < 1920; ++x) {
                const uint32_t pixel = shown.At(x, y);
                if (x < Left || x >= Right) {
                    bars += pixel == 0 ? 0 : 1;
                    continue;
                }
                // Above the pause's notice, the screen shows the picture's own pixels, each
                // repeated (nearest neighbour), never a blend of two: within a pixel of where it
                // falls.
                if (y >= 360)
                    continue;
                const int32_t px = (x - Left) * 800 / 1440, py = y * 600 / 1080;
                bool found = false;
                for (int32_t dy = -1; dy <= 1 && !found; ++dy)
                    for (int32_t dx = -1; dx <= 1 && !found; ++dx)
                        found = px + dx >= 0 && px + dx < 800 && py + dy >= 0 && py + dy < 600 &&
                                picture.At(px + dx, py + dy) == pixel;
                wrong += found ? 0 : 1;
                colours += seen[pixel]++ == 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(bars, 0) << under << ": pixels of the bars that are not black";
        EXPECT_EQ(wrong, 0) << under << ": pixels of the screen that are not the picture's, scaled";
        EXPECT_GE(colours, 4) << under << ": the ground, the buttons and their text";
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
