// Playing on from a record in the window: the record replayed unseen and checked, then the
// window opens at its last tick for the player to play on (app/Resume.h says where that is).
#include <memory>
#include <ostream>

#include "app/GameWindow.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/Resume.h"
#include "app/Runners.h"
#include "app/WindowSession.h"
#include "platform/SdlInput.h"
#include "shell/Game.h"

int RunResumeWindowed(const WindowOptions& options, const std::string& resumeFile,
                      const std::string& recordFile, std::ostream& out, std::ostream& err) {
    InputScript script;
    std::string error;
    if (!LoadInputScript(resumeFile, script, error)) {
        err << error << "\n";
        return 2;
    }
    const ResumePoint point = FindResumePoint(script, resumeFile);
    if (point.Drifted) {
        err << point.Report << "\n";
        return DriftStatus;
    }
    out << resumeFile << ": the same game at all " << point.CheckpointsMatched
        << " checkpoints, played on from tick " << point.Tick << "\n";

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
    ReplayTo(*g, script, point.Tick, window.Picture(), recorder.get());

    SdlInput input;
    WindowSession session(window.Window(), window.Picture(), input);
    session.PlayOn(std::move(g), recorder.get());
    RunSession(session, window.Window());
    if (recorder && !CloseRecord(*recorder, session.CurrentGame(), err))
        return 1;
    return 0;
}
