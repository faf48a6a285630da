#include "app/GameWindow.h"

#include <ostream>

#include "shell/Game.h"

bool GameWindow::Open(const WindowOptions& options, std::ostream& err) {
    canvas_ = std::make_unique<PixelCanvas>();
    window_ = std::make_unique<SdlHost>(options, *canvas_);
    if (!window_->Ok()) {
        err << "quarkfront: cannot open the window: " << window_->Error() << "\n";
        return false;
    }
    return true;
}

void GameWindow::Play(Game& g, InputDevices& devices, Host& host) {
    g.Surface = canvas_.get();
    g.Devices = &devices;
    g.WindowHost = &host;
    StartUp(g);
    // Until the first tick the window shows the empty picture rather than whatever was there.
    window_->Present();
    MainLoop(g);
}
