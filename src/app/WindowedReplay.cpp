// Watching a record in the window: the recorded input plays the game tick for tick at the
// game's own pace, checked against the record's checkpoints. The viewer's keyboard and mouse
// take no part, except that Escape stops watching.
#include <array>
#include <memory>
#include <ostream>
#include <utility>

#include "app/GameWindow.h"
#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/Runners.h"
#include "app/ScriptedInput.h"
#include "app/WatchedHost.h"
#include "platform/SdlInput.h"
#include "shell/Game.h"

namespace {
constexpr uint8_t EscapeKey = 1;
}

int RunReplayWindowed(const WindowOptions& options, const std::string& replayFile,
                      std::ostream& out, std::ostream& err) {
    InputScript script;
    std::string error;
    if (!LoadInputScript(replayFile, script, error)) {
        err << error << "\n";
        return 2;
    }

    GameWindow window;
    if (!window.Open(options, err))
        return 1;
    auto g = std::make_unique<Game>();
    ScriptedInput recorded(script, g->Tick);
    SdlInput viewer;
    ReplayCheck check(script, replayFile);
    bool viewerStopped = false;

    HostWatch watch;
    watch.AfterTick = [&] { check.AfterTick(*g); };
    watch.KeepGoing = [&] {
        std::array<uint8_t, 256> keys{};
        if (viewer.ReadKeyboard(keys) && keys[EscapeKey] != 0)
            viewerStopped = true;
        // A record without an end (its game crashed) plays on, to show what came next.
        const bool atEnd = script.EndTick != 0 && g->Tick >= script.EndTick;
        return !viewerStopped && !atEnd && !check.Drifted();
    };
    WatchedHost host(window.Window(), std::move(watch));
    window.Play(*g, recorded, host);

    // A game quit by a recorded key or button ends inside its last tick, which no frame showed.
    if (!host.EndedFromOutside())
        check.Finish(*g);
    if (check.Drifted()) {
        err << check.Report() << "\n";
        return DriftStatus;
    }
    out << replayFile << ": replayed to tick " << g->Tick << ", the same game at all "
        << check.CheckpointsMatched() << " checkpoints on the way\n";
    return 0;
}
