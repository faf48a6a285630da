// The window through SDL. The picture is uploaded once per frame into a streaming texture and
// drawn at the largest scale that fits, whole or not, with nearest filtering, so pixels stay
// sharp; the window starts as large as platform/WindowScale.h says.
#include "platform/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/PreciseWait.h"
#include "platform/WindowScale.h"
#include "platform/sdl/Displays.h"
#include "platform/sdl/ScanCodes.h"
#include "platform/sdl/X11Desktop.h"
#include "raster/PixelCanvas.h"

namespace {

// What a window manager's frame may take around the window's inside: its title bar and borders.
constexpr int FrameWidth = 16;
constexpr int FrameHeight = 64;

}  // namespace

SdlHost::SdlHost(const WindowOptions& options, const PixelCanvas& canvas) : canvas_(canvas) {
    // One mouse count is one view pixel, whatever the window's scale.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "1");
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (!StartVideo())
        return;
    // A hidden window first, to learn the scale the display asks for; then the window itself,
    // as large as that says.
    SDL_Window* probe = SDL_CreateWindow("Quarkfront", 0, 0, PixelCanvas::Width,
                                         PixelCanvas::Height, SDL_WINDOW_HIDDEN);
    const SDL_Rect place = StartPlace(options.Scale, DisplayDotsPerInch(probe));
    if (probe != nullptr)
        SDL_DestroyWindow(probe);
    window_ =
        SDL_CreateWindow("Quarkfront", place.x, place.y, place.w, place.h, SDL_WINDOW_RESIZABLE);
    if (window_ != nullptr) {
        SDL_SetWindowMinimumSize(window_, PixelCanvas::Width, PixelCanvas::Height);
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (renderer_ != nullptr) {
        // The largest scale that fits, whole or not, letterboxed; nearest-neighbour below.
        SDL_RenderSetLogicalSize(renderer_, PixelCanvas::Width, PixelCanvas::Height);
        SDL_RenderSetIntegerScale(renderer_, SDL_FALSE);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     PixelCanvas::Width, PixelCanvas::Height);
    }
    if (texture_ == nullptr) {
        error_ = SDL_GetError();
        Close();
        return;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    if (options.Fullscreen)
        ToggleFullscreen();
}

bool SdlHost::StartVideo() {
    // A driver named by the player is taken as it is, even one that draws nowhere (for tests).
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && chosen[0] != '\0') {
        videoStarted_ = SDL_Init(SDL_INIT_VIDEO) == 0;
        if (!videoStarted_)
            error_ = "the video driver " + std::string(chosen) + " (SDL_VIDEODRIVER) cannot start";
        return videoStarted_;
    }
    // Otherwise only the displays the environment names: left to itself, SDL would fall back to
    // a driver that draws nowhere, and a game nobody can see or close would run for ever.
    const std::vector<DisplayTry> displays = DisplaysToTry(
        SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"), SDL_getenv("XDG_RUNTIME_DIR"));
    for (const DisplayTry& display : displays) {
        if (!display.Reachable)
            continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, display.Driver);
        videoStarted_ = SDL_Init(SDL_INIT_VIDEO) == 0;
        if (videoStarted_)
            return true;
    }
    error_ = NoDisplayReached(displays);
    return false;
}

SDL_Rect SdlHost::StartPlace(int32_t asked, float dotsPerInch) {
    // The room the screen has for the window: its usable part (that of the first display, where
    // a centred window goes), less what a window manager's frame may take.
    SDL_Rect screen{0, 0, PixelCanvas::Width, PixelCanvas::Height};
    SDL_GetDisplayBounds(0, &screen);
    SDL_Rect usable = screen;
    SDL_GetDisplayUsableBounds(0, &usable);
    const StartScale start = ChooseStartScale(asked, DisplayScaleOfDpi(dotsPerInch),
                                              usable.w - FrameWidth, usable.h - FrameHeight);
    if (start.Lowered)
        note_ = LoweredScaleNote(asked, start, screen.w, screen.h);
    SDL_Rect place{0, 0, static_cast<int>(std::lround(PixelCanvas::Width * start.Scale)),
                   static_cast<int>(std::lround(PixelCanvas::Height * start.Scale))};
    place.x = usable.x + std::max(0, (usable.w - place.w) / 2);
    place.y = usable.y + std::max(0, (usable.h - place.h) / 2);
    return place;
}

float SdlHost::DisplayDotsPerInch(SDL_Window* window) {
    // Wayland's compositor scales the window by the display's scale itself.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string(driver) == "wayland")
        return 0;
    // On X11 the desktop's own setting, where it makes one; else the display's as measured.
    const float desktop = DesktopDotsPerInch(window);
    if (desktop > 0)
        return desktop;
    float measured = 0;
    return SDL_GetDisplayDPI(0, &measured, nullptr, nullptr) == 0 ? measured : 0;
}

SdlHost::~SdlHost() {
    Close();
    if (videoStarted_)
        SDL_Quit();
}

bool SdlHost::ProcessEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            closed_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window.event);
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && Listener() != nullptr) {
            const uint8_t code = SetOneCodeOf(event.key.keysym.scancode);
            if (code != 0)
                Listener()->KeyPressed(code);
        }
    }
    return !closed_;
}

void SdlHost::HandleWindowEvent(uint8_t windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (Listener() != nullptr)
                Listener()->FocusChanged(windowEvent == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // A paused game presents nothing new: the window shows the last picture again.
            Render();
            break;
        default:
            break;
    }
}

int64_t SdlHost::Microseconds() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 clockStart_)
        .count();
}

uint32_t SdlHost::Milliseconds() {
    lastReading_ = Microseconds();
    // Modulo 2^32, as the session expects.
    return static_cast<uint32_t>(lastReading_ / 1000);
}

void SdlHost::ShowSystemCursor(bool show) {
    // Relative mouse mode keeps the cursor hidden and inside the window; a shown cursor is free
    // to leave it. The input turns the mode on again at its next poll.
    if (show)
        SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlHost::Present() {
    if (texture_ == nullptr)
        return;
    // The picture's pixels are the texture's XRGB8888 as they stand.
    SDL_UpdateTexture(texture_, nullptr, canvas_.Pixels(),
                      PixelCanvas::Width * static_cast<int>(sizeof(uint32_t)));
    Render();
}

void SdlHost::Render() {
    if (texture_ == nullptr)
        return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlHost::WaitForEventOrTimeout(uint32_t milliseconds) {
    if (milliseconds == 0 || closed_)
        return;
    // SDL's wait ends whole milliseconds after it began, wherever in a millisecond that was:
    // the last stretch is slept to the microsecond.
    WaitUntil(
        WaitDeadline(lastReading_, milliseconds), [this] { return Microseconds(); },
        [](uint32_t forEvents) {
            return SDL_WaitEventTimeout(
                       nullptr, static_cast<int>(std::min<uint32_t>(forEvents, INT32_MAX))) != 0;
        },
        [](int64_t left) { std::this_thread::sleep_for(std::chrono::microseconds(left)); });
}

void SdlHost::Close() {
    closed_ = true;
    if (texture_ != nullptr)
        SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

void SdlHost::ShowIcon(const uint32_t* pixels, int32_t size) {
    if (window_ == nullptr)
        return;
    // SDL only reads the pixels, and keeps a copy of its own.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels), size, size, 32, size * static_cast<int>(sizeof(uint32_t)),
        SDL_PIXELFORMAT_RGB888);
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

bool SdlHost::Fullscreen() const {
    return covering_ || (window_ != nullptr &&
                         (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

void SdlHost::ToggleFullscreen() {
    if (window_ == nullptr)
        return;
    // The window moves and grows under the pointer, which SDL would take for the player's
    // motion: none of it is, until the window system has done.
    rearranging_ = true;
    Rearrange();
    WaitForTheWindowSystem(window_);
    SDL_PumpEvents();
    rearranging_ = false;
}

void SdlHost::Rearrange() {
    if (!covering_ && WindowManagerRuns(window_)) {
        SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // With no window manager to take it there (SDL would only believe it is), the window covers
    // the screen itself, without its frame, and goes back as it was.
    if (!covering_) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect screen{windowed_.x, windowed_.y, windowed_.w, windowed_.h};
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    covering_ = !covering_;
}
