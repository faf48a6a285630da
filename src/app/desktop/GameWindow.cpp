#include "app/desktop/GameWindow.h"

#include <ostream>

bool GameWindow::Open(const WindowOptions& options, std::ostream& err) {
    canvas_ = std::make_unique<PixelCanvas>();
    window_ = std::make_unique<PlatformHost>(options, *canvas_);
    if (!window_->Ok()) {
        err << "quarkfront: cannot open the window: " << window_->Error() << "\n";
        return false;
    }
    input_ = std::make_unique<PlatformInput>(*window_);
    return true;
}
