// Playing in the window: exactly the game, writing nothing (F12 screenshots aside) unless the
// game is being recorded.
#include <memory>
#include <ostream>
#include <utility>

#include "app/InputRecorder.h"
#include "app/Runners.h"
#include "app/WatchedHost.h"
#include "platform/CairoCanvas.h"
#include "platform/SdlHost.h"
#include "platform/SdlInput.h"
#include "shell/Game.h"

int RunWindowed(const WindowOptions& options, const std::string& recordFile, std::ostream& err) {
    auto g = std::make_unique<Game>();
    // A record that cannot be created is refused before any window opens.
    std::unique_ptr<InputRecorder> recorder;
    if (!recordFile.empty()) {
        recorder = std::make_unique<InputRecorder>(g->Tick);
        std::string error;
        if (!recorder->Create(recordFile, error)) {
            err << "quarkfront: " << error << "\n";
            return 1;
        }
    }

    auto canvas = std::make_unique<CairoCanvas>();
    if (!canvas->Ok()) {
        err << "quarkfront: cannot set up the drawing surface (is fontconfig with a font "
               "installed?)\n";
        return 1;
    }
    SdlHost window(options, *canvas);
    if (!window.Ok()) {
        err << "quarkfront: cannot open the window: " << window.Error() << "\n";
        return 1;
    }
    SdlInput input;
    HostWatch watch;
    if (recorder) {
        watch.AfterTick = [&] { recorder->AfterTick(*g); };
        watch.BeforeEnd = [&] { recorder->Finish(*g); };
    }
    WatchedHost host(window, std::move(watch));
    g->Surface = canvas.get();
    g->Devices = &input;
    if (recorder) {
        recorder->Record(input);
        g->Devices = recorder.get();
    }
    g->WindowHost = &host;

    StartUp(*g);
    // Until the first tick the window shows the empty picture rather than whatever was there.
    window.Present();
    MainLoop(*g);

    if (recorder) {
        // A game quit by a key or a button ends inside its last tick.
        recorder->Finish(*g);
        std::string error;
        if (!recorder->Close(error)) {
            err << "quarkfront: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
