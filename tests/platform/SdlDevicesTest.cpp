// The SDL host and input backend on SDL's own headless video driver: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlInput.h"
#include "raster/PixelCanvas.h"

namespace {

// Runs a real SdlHost with events pushed into SDL's own queue. They take effect only when
// ProcessEvents drains it, so tests push first, process next and read the input last. The host is
// built on a reference to the canvas, which therefore has to outlive it.
class SdlDevicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads this variable when its video part starts, so it must be set before the host is
        // made. It stays set for later tests in the same process.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        host = std::make_unique<SdlHost>(WindowOptions{}, *canvas);
        ASSERT_TRUE(host->Ok()) << host->Error();
    }
    void TearDown() override {
        // The input goes before the host, so it never outlives the window system it was made
        // under.
        input.reset();
        host.reset();
    }

    // SDL copies the event and returns 1 once it is queued; 0 would mean that a filter dropped it.
    // A failed ASSERT leaves only this helper, not the calling test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    static void Motion(int dx, int dy) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        Push(event);
    }
    static void Key(SDL_Scancode scancode, uint32_t type = SDL_KEYDOWN) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = scancode;
        Push(event);
    }
    static void Button(uint8_t button, uint32_t type = SDL_MOUSEBUTTONDOWN) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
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
    // The input was created before this call, so the events reach it: 3 + 4 = 7 across, -2 + 10 =
    // 8 down, and one wheel notch counts as 120.
    EXPECT_TRUE(host->ProcessEvents());
    MouseReading reading;
    ASSERT_TRUE(input->ReadMouse(reading));
    EXPECT_EQ(reading.DX, 7);
    EXPECT_EQ(reading.DY, 8);
    EXPECT_EQ(reading.DZ, 120);
    EXPECT_EQ(reading.Buttons, (std::array<uint8_t, 4>{}));
    // Reading takes the sums away, so a second read with no new events gives zeros.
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
    // Filled with ones first, so the test fails if ReadKeyboard leaves any of the 256 entries
    // unwritten.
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
    // No second quit event is pushed: once closed, the host keeps answering false.
    EXPECT_FALSE(host->ProcessEvents());
}

TEST_F(SdlDevicesTest, TogglesDesktopFullscreen) {
    EXPECT_FALSE(host->Fullscreen());
    host->ToggleFullscreen();
    EXPECT_TRUE(host->Fullscreen());
    host->ToggleFullscreen();
    EXPECT_FALSE(host->Fullscreen());
}

// SDL tells every press as it comes, so one over before the game reads is read all the same.
TEST_F(SdlDevicesTest, AKeyOrAClickOverBetweenTwoReadsIsReadDownOnceThenUp) {
    input = std::make_unique<SdlInput>();
    Key(SDL_SCANCODE_LALT);
    Key(SDL_SCANCODE_3);
    Key(SDL_SCANCODE_3, SDL_KEYUP);
    Key(SDL_SCANCODE_LALT, SDL_KEYUP);
    Button(SDL_BUTTON_RIGHT);
    Button(SDL_BUTTON_RIGHT, SDL_MOUSEBUTTONUP);
    EXPECT_TRUE(host->ProcessEvents());
    // The first read must show the presses although the releases were processed too; the second
    // shows them gone. Keys are indexed by set-1 code, and the right button is entry 1.
    for (const bool down : {true, false}) {
        std::array<uint8_t, 256> keys{};
        MouseReading mouse;
        ASSERT_TRUE(input->ReadKeyboard(keys));
        ASSERT_TRUE(input->ReadMouse(mouse));
        const uint8_t expected = down ? DownBit : 0;
        EXPECT_EQ(keys[56], expected) << "left Alt";
        EXPECT_EQ(keys[4], expected) << "3";
        EXPECT_EQ(mouse.Buttons, (std::array<uint8_t, 4>{0, expected, 0, 0}));
    }
}

TEST_F(SdlDevicesTest, LosingTheFocusLetsGoOfWhatIsHeld) {
    input = std::make_unique<SdlInput>();
    Key(SDL_SCANCODE_A);
    Button(SDL_BUTTON_LEFT);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The presses and the loss of focus arrive in one batch, and here the presses are not kept for
    // a first read.
    Push(lost);
    EXPECT_TRUE(host->ProcessEvents());
    std::array<uint8_t, 256> keys{};
    MouseReading mouse;
    ASSERT_TRUE(input->ReadKeyboard(keys));
    ASSERT_TRUE(input->ReadMouse(mouse));
    EXPECT_EQ(keys, (std::array<uint8_t, 256>{}));
    EXPECT_EQ(mouse.Buttons, (std::array<uint8_t, 4>{}));
}

TEST_F(SdlDevicesTest, CloseIsFinalAndSafeToRepeat) {
    host->Close();
    host->Close();
    // Presenting after Close must do no harm, as a game loop may still finish its frame.
    host->Present();
    EXPECT_FALSE(host->ProcessEvents());
}

TEST(SdlHostWithoutDisplay, RefusesToRunInAWindowNobodyCanSee) {
    // An earlier test may have left the dummy driver set, so all three variables are cleared
    // before the host chooses.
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
