// Watching a record in the window: the recorded input plays the game tick for tick, checked
// against the record's checkpoints. The viewer's keys never reach the game: they pause, step,
// change the speed, seek, take the game over (Enter) or stop watching (Escape).
#include <memory>
#include <ostream>

#include "app/GameWindow.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/Runners.h"
#include "app/WindowSession.h"
#include "platform/SdlInput.h"
#include "shell/Game.h"

int RunReplayWindowed(const WindowOptions& options, const std::string& replayFile,
                      const std::string& recordFile, std::ostream& out, std::ostream& err) {
    InputScript script;
    std::string error;
    if (!LoadInputScript(replayFile, script, error)) {
        err << error << "\n";
        return 2;
    }
    auto g = std::make_unique<Game>();
    std::unique_ptr<InputRecorder> recorder;
    if (!recordFile.empty()) {
        recorder = CreateRecord(recordFile, g->Tick, err);
        if (!recorder)
            return 1;
    }

    GameWindow window;
    if (!window.Open(options, err))
        return 1;
    SdlInput viewer;
    WindowSession session(window.Window(), window.Picture(), viewer);
    session.Watch(std::move(g), script, replayFile, recorder.get());
    RunSession(session, window.Window());

    const Game& game = session.CurrentGame();
    if (session.Ended() == SessionEnd::Failed) {
        err << "quarkfront: " << session.Error() << "\n";
        return 1;
    }
    const bool recordFailed = recorder && !CloseRecord(*recorder, game, err);
    const ReplayCheck& check = *session.Check();
    if (check.Drifted()) {
        err << check.Report() << "\n";
        return DriftStatus;
    }
    const int32_t replayedTo = session.TakenOver() ? session.TakenOverAt() : game.Tick;
    out << replayFile << ": replayed to tick " << replayedTo << ", the same game at all "
        << check.CheckpointsMatched() << " checkpoints on the way\n";
    return recordFailed ? 1 : 0;
}
