// The game's one window: the 800 x 600 picture scaled to fill it, the millisecond clock,
// and waiting for events without spinning, to the due millisecond.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/WindowOptions.h"
#include "seam/Host.h"

class PixelCanvas;
struct SDL_Rect;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class SdlHost final : public Host {
  public:
    // Shows `canvas`, which must outlive the host.
    SdlHost(const WindowOptions& options, const PixelCanvas& canvas);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // False when the window could not be opened; Error() then says why.
    bool Ok() const { return window_ != nullptr; }
    const std::string& Error() const { return error_; }
    // What the player should know of how the window opened (a scale lowered to fit), or empty.
    const std::string& Note() const { return note_; }
    bool Fullscreen() const;
    // Gives the window the icon `pixels`, `size` rows of `size` pixels 0x00RRGGBB, which the
    // window system shows for it (_NET_WM_ICON on X11).
    void ShowIcon(const uint32_t* pixels, int32_t size);
    // While the window is moved or resized by the game itself: pointer motion then is the
    // window's, not the player's.
    bool Rearranging() const { return rearranging_; }

    bool ProcessEvents() override;
    uint32_t Milliseconds() override;
    void ShowSystemCursor(bool show) override;
    void Present() override;
    void WaitForEventOrTimeout(uint32_t milliseconds) override;
    void Close() override;
    void ToggleFullscreen() override;

  private:
    // Starts SDL's video on a display that can be reached; else says why in error_.
    bool StartVideo();
    void HandleWindowEvent(uint8_t windowEvent);
    // Where the window starts: at the whole factor `asked`, or for 0 at the scale of the
    // display's `dotsPerInch`, lowered to fit the screen (with a note in note_); in its middle.
    SDL_Rect StartPlace(int32_t asked, float dotsPerInch);
    // The dots an inch the display `window` is on asks for, 0 where none are known.
    static float DisplayDotsPerInch(SDL_Window* window);
    // Takes the window to fullscreen or back.
    void Rearrange();
    // Draws the picture last presented into the window again.
    void Render();
    // The clock in µs since the window was made; Milliseconds() are its whole milliseconds.
    int64_t Microseconds() const;

    const PixelCanvas& canvas_;
    const std::chrono::steady_clock::time_point clockStart_ = std::chrono::steady_clock::now();
    int64_t lastReading_ = 0;  // µs, what Milliseconds() last read
    bool videoStarted_ = false;
    bool closed_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool covering_ = false;     // fullscreen by covering the screen
    bool rearranging_ = false;  // see Rearranging()
    struct {
        int x, y, w, h;
    } windowed_{};  // where the window was before
    std::string error_;
    std::string note_;
};
