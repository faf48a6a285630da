// The window a game is played or watched in: the drawing surface and the SDL window showing it.
#pragma once

#include <iosfwd>
#include <memory>

#include "interface/InputDevices.h"
#include "platform/SdlHost.h"
#include "raster/PixelCanvas.h"
#include "shell/Host.h"

struct Game;

class GameWindow {
  public:
    // Sets up the drawing surface and opens the window on it; when either cannot be had, says
    // why on `err` and returns false.
    bool Open(const WindowOptions& options, std::ostream& err);

    // Starts `g` in the window, reading `devices`, and plays it until it ends. `host` is the
    // window itself or a watch over it.
    void Play(Game& g, InputDevices& devices, Host& host);

    SdlHost& Window() { return *window_; }

  private:
    std::unique_ptr<PixelCanvas> canvas_;
    std::unique_ptr<SdlHost> window_;  // declared after the canvas it shows: it goes first
};
