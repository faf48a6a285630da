// The window a game is played or watched in: the drawing surface, the platform's window showing
// it, and the keyboard and mouse that window reads.
#pragma once

#include <iosfwd>
#include <memory>

#include "app/desktop/PlatformWindow.h"
#include "raster/PixelCanvas.h"
#include "seam/InputDevices.h"

class GameWindow {
  public:
    // Sets up the drawing surface and opens the window on it; when either cannot be had, says
    // why on `err` and returns false.
    bool Open(const WindowOptions& options, std::ostream& err);

    PlatformHost& Window() { return *window_; }
    InputDevices& Input() { return *input_; }
    // The picture the window shows.
    PixelCanvas& Picture() { return *canvas_; }

  private:
    std::unique_ptr<PixelCanvas> canvas_;
    std::unique_ptr<PlatformHost> window_;  // declared after the canvas it shows: it goes first
    std::unique_ptr<PlatformInput> input_;  // and this before the window it reads
};
