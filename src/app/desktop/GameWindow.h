// The window a game is played or watched in: the drawing surface, the platform's window showing
// it, the keyboard and mouse that window reads, and the sound device. The runners see them
// through the seam only, so that a build without a window (the command line under Node) runs the
// same runners.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/WindowOptions.h"
#include "raster/PixelCanvas.h"
#include "seam/AudioOutput.h"
#include "seam/Host.h"
#include "seam/InputDevices.h"

class GameWindow {
  public:
    // Sets up the drawing surface and opens the window on it; when either cannot be had, says
    // why on `err` and returns false. Then opens the sound device: without one the game plays
    // on silent, as one line on `err` says.
    bool Open(const WindowOptions& options, std::ostream& err);

    Host& Window() { return *window_; }
    InputDevices& Input() { return *input_; }
    // The picture the window shows.
    PixelCanvas& Picture() { return *canvas_; }
    // What the player should know of how the window opened (a --scale lowered to fit the
    // screen), or empty.
    const std::string& Note() const { return note_; }
    AudioOutput& Sound() { return sound_ ? static_cast<AudioOutput&>(*sound_) : silent_; }

  private:
    std::unique_ptr<PixelCanvas> canvas_;
    std::unique_ptr<Host> window_;         // declared after the canvas it shows: it goes first
    std::unique_ptr<InputDevices> input_;  // and this before the window it reads
    std::unique_ptr<AudioOutput> sound_;   // goes before both; none when there is no device
    NullAudioOutput silent_;
    std::string note_;
};
