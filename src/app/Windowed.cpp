// Playing in the window: exactly the game, writing nothing (F12 screenshots aside).
#include <memory>
#include <ostream>

#include "app/Runners.h"
#include "platform/CairoCanvas.h"
#include "platform/SdlHost.h"
#include "platform/SdlInput.h"
#include "shell/Game.h"

int RunWindowed(const WindowOptions& options, std::ostream& err) {
    auto canvas = std::make_unique<CairoCanvas>();
    if (!canvas->Ok()) {
        err << "quarkfront: cannot set up the drawing surface (is fontconfig with a font "
               "installed?)\n";
        return 1;
    }
    SdlHost host(options, *canvas);
    if (!host.Ok()) {
        err << "quarkfront: cannot open the window: " << host.Error() << "\n";
        return 1;
    }
    SdlInput input;
    auto g = std::make_unique<Game>();
    g->Surface = canvas.get();
    g->Devices = &input;
    g->WindowHost = &host;

    StartUp(*g);
    // Until the first tick the window shows the empty picture rather than whatever was there.
    host.Present();
    MainLoop(*g);
    return 0;
}
