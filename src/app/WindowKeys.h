// The keys that belong to the window, whatever runs in it, answered the same on every platform:
// F11 turns desktop fullscreen on and off, F12 saves the picture shown as a PNG file in the
// working directory (app/ScreenshotName.h).
#pragma once

#include <cstdint>
#include <iosfwd>

class Host;
class PixelCanvas;

class WindowKeys {
  public:
    // `picture` is what F12 saves, or null where the window keeps F12 for its own (the browser's
    // tools); a picture that cannot be saved is told on `err`. All must outlive this.
    WindowKeys(Host& host, const PixelCanvas* picture, std::ostream& err)
        : host_(host), picture_(picture), err_(err) {}

    // Does what a press of `code` asks when it is one of the window's keys, and says whether it
    // was.
    bool Pressed(uint8_t code);

  private:
    Host& host_;
    const PixelCanvas* picture_;
    std::ostream& err_;
};
