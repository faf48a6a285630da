// The window a game is played or watched in: the drawing surface and the SDL window showing it.
#pragma once

#include <iosfwd>
#include <memory>

#include "platform/SdlHost.h"
#include "raster/PixelCanvas.h"

class GameWindow {
  public:
    // Sets up the drawing surface and opens the window on it; when either cannot be had, says
    // why on `err` and returns false.
    bool Open(const WindowOptions& options, std::ostream& err);

    SdlHost& Window() { return *window_; }
    // The picture the window shows.
    Canvas& Picture() { return *canvas_; }

  private:
    std::unique_ptr<PixelCanvas> canvas_;
    std::unique_ptr<SdlHost> window_;  // declared after the canvas it shows: it goes first
};
