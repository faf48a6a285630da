// Playing in the window: exactly the game, writing nothing (F12 screenshots aside) unless the
// game is being recorded.
#include <memory>
#include <ostream>
#include <utility>

#include "app/GameWindow.h"
#include "app/InputRecorder.h"
#include "app/Runners.h"
#include "app/WatchedHost.h"
#include "platform/SdlInput.h"
#include "shell/Game.h"

int RunWindowed(const WindowOptions& options, const std::string& recordFile, std::ostream& err) {
    auto g = std::make_unique<Game>();
    // A record that cannot be created is refused before any window opens.
    std::unique_ptr<InputRecorder> recorder;
    if (!recordFile.empty()) {
        recorder = CreateRecord(recordFile, g->Tick, err);
        if (!recorder)
            return 1;
    }

    GameWindow window;
    if (!window.Open(options, err))
        return 1;
    SdlInput input;
    InputDevices* devices = &input;
    HostWatch watch;
    if (recorder) {
        recorder->Record(input);
        devices = recorder.get();
        watch.AfterTick = [&] { recorder->AfterTick(*g); };
        watch.BeforeEnd = [&] { recorder->Finish(*g); };
    }
    WatchedHost host(window.Window(), std::move(watch));
    window.Play(*g, *devices, host);

    // A game quit by a key or a button ends inside its last tick.
    if (recorder && !CloseRecord(*recorder, *g, err))
        return 1;
    return 0;
}
