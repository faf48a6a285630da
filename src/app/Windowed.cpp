// Playing in the window: exactly the game, writing nothing (F12 screenshots aside) unless the
// game is being recorded. P and Pause pause it, and so does losing the window's focus.
#include <memory>
#include <ostream>

#include "app/GameWindow.h"
#include "app/InputRecorder.h"
#include "app/Runners.h"
#include "app/WindowSession.h"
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
    WindowSession session(window.Window(), window.Picture(), input);
    session.Play(std::move(g), recorder.get());
    RunSession(session, window.Window());

    // A game quit by a key or a button ends inside its last tick.
    if (recorder && !CloseRecord(*recorder, session.CurrentGame(), err))
        return 1;
    return 0;
}
