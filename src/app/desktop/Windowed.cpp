// The runs in the window. Playing is exactly the game, recorded as it is played: into the file
// the player names, or else as a new saved game (app/SavedGames.h); P and Pause pause it, and so
// does losing the window's focus. Watching a record plays it tick for tick, checked against its
// checkpoints, and the viewer's keys never reach the game: they pause, step, change the speed,
// seek, take the game over (Enter) or stop watching (Escape). Playing on from a record loads it
// with the window open, unseen, checked and showing how far it has got (app/ResumeLoad.h), and
// goes on from its last tick (app/Resume.h says where that is).
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/FileNames.h"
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

// The name of the n-th game recorded in the window where the first is recorded into `first`:
// "game.txt", then "game-2.txt", "game-3.txt" and so on.
std::string NthRecordName(const std::string& first, int32_t n) {
    const size_t slash = first.find_last_of("/\\");
    const size_t dot = first.rfind('.');
    const bool extension =
        dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1);
    const size_t end = extension ? dot : first.size();
    return first.substr(0, end) + "-" + std::to_string(n) + first.substr(end);
}

// The records of the games played in one window: into the file the player names, each new
// game's beside it under the first free name that follows (a record on standard output has no
// room for a second game), or else each game as a new saved game. A saved game that cannot be
// had is said, and the game played all the same; the run then ends with status 1.
class WindowRecords {
  public:
    explicit WindowRecords(const RecordChoice& choice)
        : choice_(choice), saved_(choice.File.empty()) {}

    // The first game's record; null when there is none: a file named is then refused (said on
    // `err`), a saved game said on `err` and by NotSaved().
    InputRecorder* First(const int32_t& tick, std::ostream& err) {
        if (!saved_)
            return Keep(CreateRecord(choice_.File, tick, err,
                                     choice_.Overwrite ? RecordWriter::Existing::Replace
                                                       : RecordWriter::Existing::Keep));
        std::string error;
        if (!SavedGamesFolder(folder_, error)) {
            err << "quarkfront: " << error << "\n";
            notSaved_ = error;
            return nullptr;
        }
        return NewSavedGame(tick, err);
    }

    // A new game's record, made while `tick` still counts the game it follows, whose record is
    // finished; null when there is none, and then, where a saved game cannot be had, `error`
    // says why. A game that ended before its first tick leaves no saved game.
    InputRecorder* Next(const int32_t& tick, std::ostream& err, std::string& error) {
        if (saved_ && tick == 0 && !records_.empty())
            records_.back()->Discard();
        if (saved_) {
            InputRecorder* recorder = folder_.empty() ? nullptr : NewSavedGame(tick, err);
            error = recorder == nullptr ? notSaved_ : std::string();
            return recorder;
        }
        if (choice_.File == "-")
            return nullptr;
        std::string name;
        std::error_code ec;
        do
            name = NthRecordName(choice_.File, ++named_);
        while (std::filesystem::exists(FilePath(name), ec));
        InputRecorder* recorder = Keep(CreateRecord(name, tick, err, RecordWriter::Existing::Keep));
        if (recorder != nullptr)
            err << "quarkfront: the new game is recorded into " << name << "\n";
        return recorder;
    }

    // Why a saved game could not be had; empty while every game has had one.
    const std::string& NotSaved() const { return notSaved_; }

    // The saved games past the newest hundred go once a game is under way, and again when the
    // window closes: a game killed or crashed never reaches its end.
    void Prune() {
        if (saved_ && !records_.empty())
            PruneSavedGames(folder_);
    }

    // No game was played: the records made for it would hold none.
    void Discard() {
        for (const std::unique_ptr<InputRecorder>& recorder : records_)
            recorder->Discard();
    }

    // Closes the records, the last with the game as it ended; a saved game of it that holds
    // nothing the player played is removed again. False when a record could not be had or
    // written.
    bool Close(const Game& last, bool nothingPlayed, std::ostream& err) {
        bool written = notSaved_.empty();
        for (size_t i = 0; i < records_.size(); ++i) {
            InputRecorder& recorder = *records_[i];
            if (saved_ && nothingPlayed && i + 1 == records_.size())
                recorder.Discard();
            else
                written = CloseRecord(recorder, last, err) && written;
        }
        Prune();
        return written;
    }

  private:
    InputRecorder* NewSavedGame(const int32_t& tick, std::ostream& err) {
        std::ostringstream said;
        InputRecorder* recorder = Keep(CreateSavedGame(folder_, std::time(nullptr), tick, said));
        err << said.str();
        if (recorder == nullptr) {
            notSaved_ = said.str();
            if (notSaved_.rfind("quarkfront: ", 0) == 0)
                notSaved_.erase(0, 12);
            if (!notSaved_.empty() && notSaved_.back() == '\n')
                notSaved_.pop_back();
        }
        return recorder;
    }

    InputRecorder* Keep(std::unique_ptr<InputRecorder> recorder) {
        if (!recorder)
            return nullptr;
        records_.push_back(std::move(recorder));
        return records_.back().get();
    }

    const RecordChoice& choice_;
    const bool saved_;
    std::string folder_;    // of the saved games
    std::string notSaved_;  // why a saved game could not be had
    int32_t named_ = 1;     // the games recorded beside the file named
    std::vector<std::unique_ptr<InputRecorder>> records_;
};

// The steps every run in the window shares: the record is created before anything else (a file
// that cannot be created is refused; a saved game that cannot be is said, and the game played
// all the same), the window and the sound open, the session runs to its end, and the records are
// closed, the last with the game as it ended. A saved game that holds nothing the player played (a
// game closed before its first tick, a resumed one not played on, a replay only watched) is
// removed again. The exit status is 1 when the record or the window cannot be had or a record
// cannot be written; else what `end` says. `fromRecord`: the run starts from a record, watched or
// loaded, which is no game of the player's until it is taken over or played on.
int RunInWindow(const WindowOptions& options, const SoundSettings& sound,
                const RecordChoice& record, std::ostream& err, const StartSession& start,
                const EndSession& end, bool fromRecord = false) {
    auto g = std::make_unique<Game>();
    WindowRecords records(record);
    InputRecorder* recorder = records.First(g->Tick, err);
    if (!record.File.empty() && recorder == nullptr)
        return 1;
    GameWindow window;
    if (!window.Open(options, err)) {
        // No game was played: a record made for it would hold none.
        records.Discard();
        return 1;
    }
    // A replay only watched, or a load cancelled, must not make room for a saved game it will
    // not keep: the room made could be the very saved game it reads. Room is made as it closes.
    if (!fromRecord)
        records.Prune();
    InputDevices& input = window.Input();
    WindowSession session(window.Window(), window.Picture(), input);
    WindowKeys windowKeys(window.Window(), &window.Picture(), err);
    session.UseWindowKeys(windowKeys);
    if (!records.NotSaved().empty())
        session.NotSaved(records.NotSaved());
    if (!window.Note().empty())
        session.ShowWindowNote(window.Note());
    SessionSound heard(window.Sound(), sound);
    session.HearWith(heard);
    // A new game in the window, from its end screen or a pause, is recorded as a new game.
    session.RecordNewGames(
        [&](const int32_t& tick, std::string& error) { return records.Next(tick, err, error); });
    start(session, window, std::move(g), recorder);
    RunSession(session, window.Window());
    int status = end ? end(session) : 0;
    if (!end && session.Ended() == SessionEnd::Failed) {
        err << "quarkfront: " << session.Error() << "\n";
        status = 1;
    }
    const Game& last = session.CurrentGame();
    const bool nothingPlayed = session.LiveFrom() < 0 || last.Tick == session.LiveFrom();
    const bool recordFailed = !records.Close(last, nothingPlayed, err);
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
        },
        true);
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
        },
        true);
}

int RunContinueWindowed(const WindowOptions& options, const SoundSettings& sound,
                        const RecordChoice& record, std::ostream& out, std::ostream& err) {
    std::string folder, error;
    if (!SavedGamesFolder(folder, error)) {
        err << "quarkfront: " << error << "\n";
        return 2;
    }
    for (const SavedGame& game : ListSavedGames(folder)) {
        if (game.Ticks == 0)
            continue;
        // The record is made before the game is loaded: over the game played on, it would empty
        // it at once.
        if (!record.File.empty() && record.File != "-" && SameFile(record.File, game.File)) {
            err << "quarkfront: --record needs a file other than the one --continue reads, which "
                   "it would overwrite: "
                << game.File << "\n";
            return 2;
        }
        return RunResumeWindowed(options, sound, game.File, record, out, err);
    }
    err << "quarkfront: no saved game to play on from in " << folder << "\n";
    return 2;
}
