// F11 and F12 are the window's, answered by the runner the same on every platform: whatever runs
// in the window never sees them, and they still work once the game is over.
#include "app/WindowKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "app/FakeWindow.h"
#include "app/FileNames.h"
#include "app/ScreenshotName.h"
#include "app/WindowSession.h"
#include "interface/FakeInputDevices.h"
#include "raster/PixelCanvas.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

// The pictures saved in `folder`, by name.
std::vector<std::string> Pictures(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(ReadFile(entry.path()).substr(1, 3), "PNG") << entry.path();
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// The player's pictures folder is the test's own: on Linux by XDG_PICTURES_DIR, under Wine by
// the Pictures folder check-windows.sh gives the prefix.
struct PictureFolder : ::testing::Test {
    const std::filesystem::path pictures = TempFile("window-keys");
    std::filesystem::path folder;

    void SetUp() override {
        std::filesystem::remove_all(pictures);
#ifndef _WIN32
        setenv("XDG_PICTURES_DIR", pictures.string().c_str(), 1);
#endif
        std::string error;
        folder = FilePath(PicturesFolder(error));
        ASSERT_FALSE(folder.empty()) << error;
        // The player's own pictures are never touched.
        const std::string temporary = std::filesystem::temp_directory_path().string();
        if (folder.string().rfind(temporary, 0) != 0)
            GTEST_SKIP() << "the pictures folder " << folder.string() << " is the player's";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(pictures);
        std::filesystem::remove_all(folder);
    }
};

TEST_F(PictureFolder, F11TogglesFullscreenAndF12SavesThePictureWhereTheWindowHasOne) {
    struct Case {
        const char* what;
        uint8_t key;
        bool picture;  // the window has a picture for F12
        bool answered;
        int toggles;
        size_t pictures;
    };
    const Case cases[] = {
        {"F11", KeyF11, true, true, 1, 0},
        {"F11 in a window that keeps F12", KeyF11, false, true, 1, 0},
        {"F12", KeyF12, true, true, 0, 1},
        {"F12 where the window keeps it for its own", KeyF12, false, false, 0, 0},
        {"any other key", KeyP, true, false, 0, 0},
        {"Escape", KeyEscape, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        FakeHost host;
        const PixelCanvas picture;
        std::ostringstream err;
        WindowKeys keys(host, c.picture ? &picture : nullptr, err);
        EXPECT_EQ(keys.Pressed(c.key), c.answered) << c.what;
        EXPECT_EQ(host.FullscreenToggles, c.toggles) << c.what;
        EXPECT_EQ(Pictures(folder).size(), c.pictures) << c.what;
        EXPECT_EQ(err.str(), "") << c.what;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove(entry.path());
    }
}

TEST_F(PictureFolder, TwoPicturesInOneSecondAreBothKept) {
    FakeHost host;
    const PixelCanvas picture;
    std::ostringstream err;
    WindowKeys keys(host, &picture, err);
    EXPECT_TRUE(keys.Pressed(KeyF12));
    EXPECT_TRUE(keys.Pressed(KeyF12));
    const std::vector<std::string> names = Pictures(folder);
    ASSERT_EQ(names.size(), 2u) << "a second picture must not replace the first";
    for (const std::string& name : names) {
        EXPECT_EQ(name.rfind("quarkfront-", 0), 0u) << name;
        EXPECT_EQ(std::filesystem::path(name).extension(), ".png") << name;
    }
}

// The session hands the window's keys to them first: the game and the replay's controls never
// see F11 or F12, and once the game is over they still work while nothing else does.
TEST(WindowKeysInASession, AreAnsweredBeforeThePlayAndAfterItsEnd) {
    FakeHost host;
    PictureCanvas picture;
    FakeInputDevices devices;
    std::ostringstream err;
    WindowKeys keys(host, nullptr, err);
    WindowSession session(host, picture, devices);
    session.UseWindowKeys(keys);
    session.Play(std::make_unique<Game>(), nullptr);
    host.KeyAt(1500, KeyF11);
    host.KeyAt(1600, KeyF11);
    host.KeyAt(1700, KeyF11);
    host.CloseAfter = 2000;
    RunSession(session, host);
    EXPECT_EQ(host.FullscreenToggles, 3);
    EXPECT_FALSE(session.Paused());
    ASSERT_EQ(session.Ended(), SessionEnd::Closed);
    session.KeyPressed(KeyF11);
    EXPECT_EQ(host.FullscreenToggles, 4);
    session.KeyPressed(KeyP);
    EXPECT_FALSE(session.Paused()) << "the game is over";
}

}  // namespace
