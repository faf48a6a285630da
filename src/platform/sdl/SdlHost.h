// The game's one window: the 800 x 600 picture scaled by whole factors, the millisecond clock,
// and waiting for events without spinning, to the due millisecond.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/WindowOptions.h"
#include "seam/Host.h"

class PixelCanvas;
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
    bool Fullscreen() const;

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
    std::string error_;
};
