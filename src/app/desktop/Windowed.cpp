// The runs in the window. Playing is exactly the game, recorded as it is played: into the file
// the player names, or else as a new saved game (app/SavedGames.h); P and Pause pause it, and so
// does losing the window's focus. Watching a record plays it tick for tick, checked against its
// checkpoints, and the viewer's keys never reach the game: they pause, step, change the speed,
// seek, take the game over (Enter) or stop watching (Escape). Playing on from a record loads it
// with the window open, unseen, checked and showing how far it has got (app/ResumeLoad.h), and
// goes on from its last tick (app/Resume.h says where that is).
#include <ctime>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/ReplayControl.h"
#include "app/ResumeLoad.h"
#include "app/Runners.h"
#include "app/SavedGames.h"
#include "app/SessionSound.h"
#include "app/WindowKeys.h"
#include "app/WindowSession.h"
#include "app/desktop/GameWindow.h"
#include "shell/Game.h"

namespace {

// How a run starts its session once the window is open: on `g`, recorded by `recorder` when
// there is one.
using StartSession = std::function<void(WindowSession& session, GameWindow& window,
                                        std::unique_ptr<Game> g, InputRecorder* recorder)>;
// What a run makes of its session once it is over: the exit status.
using EndSession = std::function<int(WindowSession& session)>;

// The steps every run in the window shares: the record is created before anything else (a file
// that cannot be created is refused; a saved game that cannot be is said, and the game played
// all the same), the window and the sound open, the session runs to its end, and the record is
// closed with the game as it ended. A saved game that holds nothing the player played (a game
// closed before its first tick, a resumed one not played on, a replay only watched) is removed
// again. The exit status is 1 when the record or the window cannot be had or the record cannot
// be written; else what `end` says.
int RunInWindow(const WindowOptions& options, const SoundSettings& sound,
                const RecordChoice& record, std::ostream& err, const StartSession& start,
                const EndSession& end) {
    auto g = std::make_unique<Game>();
    std::unique_ptr<InputRecorder> recorder;
    const bool saved = record.File.empty();
    std::string folder;
    std::string notSaved;  // why a saved game cannot be had
    if (saved) {
        std::ostringstream said;
        if (SavedGamesFolder(folder, notSaved))
            recorder = CreateSavedGame(folder, std::time(nullptr), g->Tick, said);
        else
            said << "quarkfront: " << notSaved << "\n";
        notSaved = said.str();
        err << notSaved;
        if (notSaved.rfind("quarkfront: ", 0) == 0)
            notSaved.erase(0, 12);
        if (!notSaved.empty() && notSaved.back() == '\n')
            notSaved.pop_back();
    } else {
        recorder = CreateRecord(
            record.File, g->Tick, err,
            record.Overwrite ? RecordWriter::Existing::Replace : RecordWriter::Existing::Keep);
        if (!recorder)
            return 1;
    }
    const bool unsaved = saved && !recorder;
    GameWindow window;
    if (!window.Open(options, err)) {
        // No game was played: a record made for it would hold none.
        if (recorder)
            recorder->Discard();
        return 1;
    }
    InputDevices& input = window.Input();
    WindowSession session(window.Window(), window.Picture(), input);
    WindowKeys windowKeys(window.Window(), &window.Picture(), err);
    session.UseWindowKeys(windowKeys);
    if (unsaved)
        session.NotSaved(notSaved);
    SessionSound heard(window.Sound(), sound);
    session.HearWith(heard);
    start(session, window, std::move(g), recorder.get());
    RunSession(session, window.Window());
    const int status = end ? end(session) : 0;
    const Game& last = session.CurrentGame();
    const bool nothingPlayed = session.LiveFrom() < 0 || last.Tick == session.LiveFrom();
    bool recordFailed = unsaved;
    if (saved && recorder && nothingPlayed) {
        recorder->Discard();
    } else if (recorder) {
        // A game quit by a key or a button ends inside its last tick.
        recordFailed = !CloseRecord(*recorder, last, err);
        if (saved)
            PruneSavedGames(folder);
    }
    return status == 0 && recordFailed ? 1 : status;
}

bool Load(const std::string& file, InputScript& script, std::ostream& err) {
    std::string error;
    if (!LoadInputScript(file, script, error)) {
        err << error << "\n";
        return false;
    }
    if (!script.Notice.empty())
        err << script.Notice << "\n";
    return true;
}

}  // namespace

int RunWindowed(const WindowOptions& options, const SoundSettings& sound,
                const RecordChoice& record, std::ostream& err) {
    return RunInWindow(
        options, sound, record, err,
        [](WindowSession& session, GameWindow&, std::unique_ptr<Game> g, InputRecorder* recorder) {
            session.Play(std::move(g), recorder);
        },
        nullptr);
}

int RunReplayWindowed(const WindowOptions& options, const SoundSettings& sound,
                      const std::string& replayFile, const RecordChoice& record, std::ostream& out,
                      std::ostream& err) {
    InputScript script;
    if (!Load(replayFile, script, err))
        return 2;
    return RunInWindow(
        options, sound, record, err,
        [&](WindowSession& session, GameWindow&, std::unique_ptr<Game> g, InputRecorder* recorder) {
            session.Watch(std::move(g), script, replayFile, recorder);
        },
        [&](WindowSession& session) {
            if (session.Ended() == SessionEnd::Failed) {
                err << "quarkfront: " << session.Error() << "\n";
                return 1;
            }
            const ReplayControl& replay = *session.Replay();
            if (replay.Check().Drifted()) {
                err << replay.Check().Report() << "\n";
                return DriftStatus;
            }
            out << replay.Summary() << "\n";
            return 0;
        });
}

int RunResumeWindowed(const WindowOptions& options, const SoundSettings& sound,
                      const std::string& resumeFile, const RecordChoice& record, std::ostream& out,
                      std::ostream& err) {
    InputScript script;
    if (!Load(resumeFile, script, err))
        return 2;
    return RunInWindow(
        options, sound, record, err,
        [&](WindowSession& session, GameWindow&, std::unique_ptr<Game> g, InputRecorder* recorder) {
            session.Resume(std::move(g), script, resumeFile, recorder);
        },
        [&](WindowSession& session) {
            if (session.Ended() == SessionEnd::Failed) {
                err << "quarkfront: " << session.Error() << "\n";
                return 1;
            }
            const ResumeLoad& load = *session.Loading();
            if (load.Check().Drifted()) {
                err << load.Check().Report() << "\n";
                return DriftStatus;
            }
            out << load.Summary() << "\n";
            return 0;
        });
}

int RunContinueWindowed(const WindowOptions& options, const SoundSettings& sound,
                        const RecordChoice& record, std::ostream& out, std::ostream& err) {
    std::string folder, error;
    if (!SavedGamesFolder(folder, error)) {
        err << "quarkfront: " << error << "\n";
        return 2;
    }
    for (const SavedGame& game : ListSavedGames(folder)) {
        if (game.Ticks > 0)
            return RunResumeWindowed(options, sound, game.File, record, out, err);
    }
    err << "quarkfront: no saved game to play on from in " << folder << "\n";
    return 2;
}
