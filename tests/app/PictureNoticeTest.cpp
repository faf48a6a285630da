// F12 in the window: the picture saved is the frame as the game drew it, without what the runner
// shows over it (the pause, or the notice of the picture before), and the window says "Picture
// saved: NAME" for two seconds, or until play goes on when it is paused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PngFile.h"
#include "TestFiles.h"
#include "app/FakeWindow.h"
#include "app/WindowKeys.h"
#include "app/WindowSession.h"
#include "interface/FakeInputDevices.h"
#include "raster/PixelCanvas.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

constexpr uint32_t NoticeFrame = 0x80B9D4;  // the notices' frame, as the game writes colours
constexpr int32_t PictureNoticeTop = 220;   // view y of the picture notice's frame, at x 400
constexpr int32_t PauseNoticeMiddle = 300;  // view y of the pause notice's black middle

struct Shown {
    uint32_t at;
    bool notice;
};

struct PictureNotice : ::testing::Test {
    const std::filesystem::path pictures = TempFile("notice-pictures");
    FakeHost host;
    PixelCanvas picture;
    FakeInputDevices devices;
    std::ostringstream err;
    std::vector<Shown> shown;  // at each picture presented: whether the notice is over it
    uint32_t ground = 0;       // the battlefield's colour

    void SetUp() override {
        std::filesystem::remove_all(pictures);
        setenv("XDG_PICTURES_DIR", pictures.string().c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(pictures); }

    void Run(const std::vector<std::pair<uint32_t, uint8_t>>& keys, uint32_t closeAfter) {
        WindowKeys windowKeys(host, &picture, err);
        WindowSession session(host, picture, devices);
        session.UseWindowKeys(windowKeys);
        session.Play(std::make_unique<Game>(), nullptr);
        ground = static_cast<uint32_t>(session.CurrentGame().GroundColour);
        for (const auto& [at, key] : keys)
            host.KeyAt(at, key);
        host.OnPresent = [&] {
            shown.push_back({host.Now, picture.PixelAt(400, PictureNoticeTop) == NoticeFrame});
        };
        host.CloseAfter = closeAfter;
        RunSession(session, host);
    }
    // When the notice was first and last over a picture presented.
    std::pair<uint32_t, uint32_t> NoticeShown() const {
        uint32_t first = 0, last = 0;
        for (const Shown& s : shown) {
            if (!s.notice)
                continue;
            first = first == 0 ? s.at : first;
            last = s.at;
        }
        return {first, last};
    }
    std::vector<PngPicture> Saved() const {
        std::vector<PngPicture> saved;
        for (const auto& entry : std::filesystem::directory_iterator(pictures / "Quarkfront")) {
            PngPicture png;
            std::string error;
            EXPECT_TRUE(ReadPng(entry.path().string(), png, error)) << error;
            saved.push_back(png);
        }
        return saved;
    }
};

TEST_F(PictureNotice, IsShownForTwoSecondsAndNoPictureSavedCarriesIt) {
    Run({{1500, KeyF12}, {2000, KeyF12}}, 5000);
    const auto [first, last] = NoticeShown();
    EXPECT_EQ(first, 1500u) << "shown at once, over the picture as it stands";
    EXPECT_GE(last, 3975u) << "two seconds after the second F12";
    EXPECT_LT(last, 4025u);
    EXPECT_EQ(err.str(), "");
    const std::vector<PngPicture> saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    for (const PngPicture& png : saved)
        EXPECT_EQ(png.Pixels[PictureNoticeTop * PixelCanvas::Width + 400], ground)
            << "the second picture carries the first one's notice";
}

TEST_F(PictureNotice, OverAPausedPictureStaysTillPlayGoesOnAndThePauseIsNotSaved) {
    // Paused at 1400, a paused pass every half second: F12 at 1900, P again at 5900.
    Run({{1400, KeyP}, {1900, KeyF12}, {5900, KeyP}}, 8000);
    const auto [first, last] = NoticeShown();
    // Over the paused picture, which the window shows till play goes on; the first frame after
    // covers it, its two seconds being over.
    EXPECT_EQ(first, 1900u);
    EXPECT_EQ(last, 1900u);
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(shown.back().at, 6500u) << "play went on";
    const std::vector<PngPicture> saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    // Where the pause notice's black box stands over the paused picture, the picture saved has
    // the ground the game drew.
    EXPECT_EQ(saved[0].Pixels[PauseNoticeMiddle * PixelCanvas::Width + 400], ground)
        << "the pause notice is no part of the picture";
}

}  // namespace
