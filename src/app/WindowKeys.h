// The keys that belong to the window, whatever runs in it, answered the same on every platform:
// F11 turns desktop fullscreen on and off, F12 saves the picture shown as a PNG file in the
// player's pictures folder (app/ScreenshotName.h) and says how that went.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class Host;
class PixelCanvas;

class WindowKeys {
  public:
    // `picture` is what F12 saves, or null where the window keeps F12 for its own (the browser's
    // tools); a picture that cannot be saved is told on `err`. All must outlive this.
    WindowKeys(Host& host, const PixelCanvas* picture, std::ostream& err);

    // The game has just drawn a frame on the picture, which the runner's notices are about to
    // cover: F12 saves that frame as the game drew it.
    void FrameDrawn();

    // Does what a press of `code` asks when it is one of the window's keys, and says whether it
    // was.
    bool Pressed(uint8_t code);
    // What the window says of the picture F12 saved last, or why it could not: empty before the
    // first.
    const std::string& PictureNotice() const { return pictureNotice_; }

  private:
    Host& host_;
    const PixelCanvas* picture_;
    std::ostream& err_;
    std::string pictureNotice_;
    std::vector<uint32_t> frame_;  // the last frame, as the game drew it
    bool framed_ = false;          // a frame has been kept
};
