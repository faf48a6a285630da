// The SDL host and input backend on SDL's own headless video driver: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "PngFile.h"
#include "TestFiles.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlInput.h"
#include "raster/PixelCanvas.h"

namespace {

class SdlDevicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        host = std::make_unique<SdlHost>(WindowOptions{}, *canvas);
        ASSERT_TRUE(host->Ok()) << host->Error();
    }
    void TearDown() override {
        input.reset();
        host.reset();
    }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void Motion(int dx, int dy) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        Push(event);
    }
    static void Key(SDL_Scancode scancode) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = scancode;
        Push(event);
    }

    std::unique_ptr<PixelCanvas> canvas = std::make_unique<PixelCanvas>();
    std::unique_ptr<SdlHost> host;
    std::unique_ptr<SdlInput> input;
};

TEST_F(SdlDevicesTest, MotionIsSummedBetweenReadsAndReportedOnce) {
    input = std::make_unique<SdlInput>();
    ASSERT_TRUE(input->AcquireMouse());
    Motion(3, -2);
    Motion(4, 10);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    Push(wheel);
    EXPECT_TRUE(host->ProcessEvents());
    MouseReading reading;
    ASSERT_TRUE(input->ReadMouse(reading));
    EXPECT_EQ(reading.DX, 7);
    EXPECT_EQ(reading.DY, 8);
    EXPECT_EQ(reading.DZ, 120);
    EXPECT_EQ(reading.Buttons, (std::array<uint8_t, 4>{}));
    ASSERT_TRUE(input->ReadMouse(reading));
    EXPECT_EQ(reading.DX, 0);
    EXPECT_EQ(reading.DY, 0);
    EXPECT_EQ(reading.DZ, 0);
}

TEST_F(SdlDevicesTest, AFloodOfMotionSaturatesInsteadOfWrapping) {
    input = std::make_unique<SdlInput>();
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = INT32_MAX;
    event.motion.yrel = INT32_MIN;
    for (int i = 0; i < 3; ++i)
        input->Accumulate(event);
    MouseReading reading;
    ASSERT_TRUE(input->ReadMouse(reading));
    EXPECT_EQ(reading.DX, INT32_MAX);
    EXPECT_EQ(reading.DY, INT32_MIN);
}

TEST_F(SdlDevicesTest, NoKeyIsHeldWhenNoneIsDown) {
    input = std::make_unique<SdlInput>();
    std::array<uint8_t, 256> keys;
    keys.fill(0xFF);
    ASSERT_TRUE(input->ReadKeyboard(keys));
    EXPECT_EQ(keys, (std::array<uint8_t, 256>{}));
}

TEST_F(SdlDevicesTest, ClosingTheWindowEndsTheGame) {
    EXPECT_TRUE(host->ProcessEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(host->ProcessEvents());
    EXPECT_FALSE(host->ProcessEvents());
}

TEST_F(SdlDevicesTest, F12WritesThePictureIntoTheWorkingDirectory) {
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path folder = TempFile("screenshots");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    canvas->FillBox(0, 0, 800, 600, 0x11402A);
    host->Present();
    Key(SDL_SCANCODE_F12);
    Key(SDL_SCANCODE_F12);
    EXPECT_TRUE(host->ProcessEvents());
    std::filesystem::current_path(before);

    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.rfind("quarkfront-", 0), 0u) << name;
        EXPECT_EQ(entry.path().extension(), ".png") << name;
        PngPicture png;
        std::string error;
        ASSERT_TRUE(ReadPng(entry.path().string(), png, error)) << error;
        EXPECT_EQ(png.Width, 800);
        EXPECT_EQ(png.At(0, 0), 0x11402Au);
        ++shots;
    }
    EXPECT_EQ(shots, 2) << "a second shot in the same second must not replace the first";
    std::filesystem::remove_all(folder);
}

TEST_F(SdlDevicesTest, F11TogglesDesktopFullscreen) {
    EXPECT_FALSE(host->Fullscreen());
    Key(SDL_SCANCODE_F11);
    EXPECT_TRUE(host->ProcessEvents());
    EXPECT_TRUE(host->Fullscreen());
    Key(SDL_SCANCODE_F11);
    EXPECT_TRUE(host->ProcessEvents());
    EXPECT_FALSE(host->Fullscreen());
}

TEST_F(SdlDevicesTest, CloseIsFinalAndSafeToRepeat) {
    host->Close();
    host->Close();
    host->Present();
    EXPECT_FALSE(host->ProcessEvents());
}

TEST(SdlHostWithoutDisplay, RefusesToRunInAWindowNobodyCanSee) {
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
        unsetenv(name);
    auto canvas = std::make_unique<PixelCanvas>();
    SdlHost host(WindowOptions{}, *canvas);
    if (host.Ok()) {
        // Some machines have a console display SDL can open without a window system.
        const std::string driver = SDL_GetCurrentVideoDriver();
        EXPECT_NE(driver, "offscreen");
        EXPECT_NE(driver, "dummy");
    } else {
        EXPECT_NE(host.Error(), "");
    }
}

}  // namespace
