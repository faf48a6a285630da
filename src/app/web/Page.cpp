// The game as a web page: index.html shows the picture and the page's controls, and calls in
// here. One game at a time runs in a window session, the same as on the desktop, stepped from
// the page's timer instead of a loop that waits: each pass says how long until the next. Every
// game played is saved as it is played, into the page's saved games folder, which the page
// keeps in the browser's IndexedDB: written there once a second of play, at every pause and at
// the end, it survives a reload, a closed tab and a crash.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/ReplayControl.h"
#include "app/ResumeLoad.h"
#include "app/SavedGames.h"
#include "app/SessionSound.h"
#include "app/StateDump.h"
#include "app/WindowKeys.h"
#include "app/WindowSession.h"
#include "platform/web/BrowserAudio.h"
#include "platform/web/BrowserHost.h"
#include "raster/PixelCanvas.h"
#include "raster/PngWriter.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

// The saved games, in the folder the page keeps in IndexedDB (index.html mounts it).
const char* const SavedGamesFolder = "/saved/games";

// What the page shows when a game is over, with the line that says how it went.
EM_JS(void, ShowGameOver, (const char* text), { Module.gameOver(UTF8ToString(text)); });
// A line that says what went wrong, shown below the picture.
EM_JS(void, ShowError, (const char* text), { Module.showError(UTF8ToString(text)); });
// A click on the picture starts a game: the page plays it as its Play again button does.
EM_JS(void, StartPlaying, (), { Module.startPlaying(); });
// Whether the game holds the mouse; while it does not, the page says how it gets it back.
EM_JS(void, ShowMouseHeld, (bool held), { Module.mouseHeld(held); });
// What the saved games' folder holds now goes into IndexedDB.
EM_JS(void, KeepSavedGames, (), { Module.keepSavedGames(); });

// Until the first game starts the page hears the window's keys itself; each game's session
// hears them from then on. F12 stays the browser's.
class Page final : public HostEvents, private TickListener {
  public:
    Page()
        : host_(picture_, {[this] { Wake(); }, [] { StartPlaying(); }, [this] { PlayOn(); },
                           [](bool held) { ShowMouseHeld(held); }}) {
        host_.ReportEventsTo(this);
        ShowOpening();
    }

    // A fresh game from the opening.
    void Play() {
        EndGame();
        auto g = std::make_unique<Game>();
        StartRecord(g->Tick);
        Begin(true);
        session_->Play(std::move(g), recorder_.get());
        Schedule(0);
    }

    // Watches the record at `path` with the replay controls, recording what is shown and the
    // player's game after a take-over (kept only when there is one); false, with one line in
    // `error` naming the file and line, when it cannot be read.
    bool Watch(const std::string& path, std::string& error) {
        if (!Read(path, error))
            return false;
        auto g = std::make_unique<Game>();
        StartRecord(g->Tick, false);
        Begin(false);
        session_->Watch(std::move(g), watched_, watchedName_, recorder_.get());
        Schedule(0);
        return true;
    }

    // Plays on from the newest saved game that holds one, loading it with its progress shown;
    // false, with one line in `error`, when there is none or it cannot be read.
    bool Continue(std::string& error) {
        std::string file;
        for (const SavedGame& game : ListSavedGames(SavedGamesFolder)) {
            if (game.Ticks > 0) {
                file = game.File;
                break;
            }
        }
        if (file.empty()) {
            error = "There is no saved game to play on from.";
            return false;
        }
        if (!Read(file, error))
            return false;
        auto g = std::make_unique<Game>();
        StartRecord(g->Tick);
        Begin(true);
        session_->Resume(std::move(g), watched_, watchedName_, recorder_.get());
        Schedule(0);
        return true;
    }

    // The saved game of the game playing, or of the last one played; empty when it left none.
    const std::string& RecordFile() const { return recordFile_; }
    // The saved games, newest first, as JSON for the page to list. What it holds are the
    // names the saved games' folder gives and numbers, which need no escaping.
    const std::string& SavedGamesList() {
        savedGames_ = "[";
        for (const SavedGame& game : ListSavedGames(SavedGamesFolder)) {
            const char* ending = game.Ending == GameEnding::Quit     ? "quit"
                                 : game.Ending == GameEnding::Closed ? "window closed"
                                                                     : "cut off";
            if (savedGames_.size() > 1)
                savedGames_ += ",";
            savedGames_ += "{\"file\":\"" + game.File + "\",\"started\":\"" + game.Started +
                           "\",\"time\":\"" + GameTimeText(game.Ticks) +
                           "\",\"ticks\":" + std::to_string(game.Ticks) + ",\"ending\":\"" +
                           ending + "\"}";
        }
        savedGames_ += "]";
        return savedGames_;
    }
    // What the game playing has recorded goes into its file now (the page is going away).
    void Flush() {
        if (recorder_)
            recorder_->Flush();
    }
    // Keeping the saved games in the browser fails for `reason`, or works again (empty).
    void StorageFails(const std::string& reason) {
        storageFails_ = reason;
        if (session_)
            session_->StorageFails(reason);
    }

    const std::string& Dump() {
        dump_ = session_ ? DumpState(session_->CurrentGame()).dump(2) + "\n" : std::string();
        return dump_;
    }
    int32_t Tick() const { return session_ ? session_->CurrentGame().Tick : 0; }
    // The game's own picture, without what the runner draws over it (its notices, the replay's
    // bar).
    bool SavePicture(const char* path) const {
        return WritePng(path, frame_.data(), PixelCanvas::Width, PixelCanvas::Height);
    }

    void Pass() {
        timerSet_ = immediateSet_ = false;
        if (!session_)
            return;
        const std::optional<uint32_t> wait = session_->Pass();
        if (!wait) {
            Finish();
            return;
        }
        // What the record has written goes on into the browser's storage.
        if (recorder_ && recorder_->WrittenTick() != keptTick_) {
            keptTick_ = recorder_->WrittenTick();
            KeepSavedGames();
        }
        // Taken over, a watched game is the player's: the mouse belongs to it now.
        const ReplayControl* replay = session_->Replay();
        if (replay != nullptr && replay->TakenOver() && !host_.WantsPointer()) {
            host_.GameStarted(true);
            host_.AskForPointer();
        }
        Schedule(*wait);
    }

    void KeyPressed(uint8_t code) override { windowKeys_.Pressed(code); }
    void FocusChanged(bool) override {}

  private:
    // The opening as the game's first tick shows it, while the page waits for the click that
    // starts the game: played on a game of its own, so that the one to be played starts
    // untouched.
    void ShowOpening() {
        auto opening = std::make_unique<Game>();
        NoInputDevices none;
        opening->Surface = &picture_;
        opening->Devices = &none;
        StartUp(*opening);
        RunTick(*opening);
        host_.Present();
        KeepFrame();
    }

    // The game has drawn its frame; what is drawn over it comes after.
    void AfterTick(const Game&, bool seen) override {
        if (seen)
            KeepFrame();
    }
    void KeepFrame() {
        std::copy(picture_.Pixels(), picture_.Pixels() + frame_.size(), frame_.begin());
    }

    // The record at `path`, read to be watched or played on in place of the game playing;
    // false, with one line in `error` naming the file and line, when it cannot be read.
    bool Read(const std::string& path, std::string& error) {
        InputScript script;
        if (!LoadInputScript(path, script, error))
            return false;
        if (!script.Notice.empty())
            ShowError(script.Notice.c_str());
        EndGame();
        watched_ = std::move(script);
        watchedName_ = path;
        return true;
    }

    // Every game is recorded into a new saved game; one that cannot be had is said, and the
    // game played all the same. `tick` is the game's tick counter. The oldest past the newest
    // hundred go now, when the game is the player's (a replay is not, until taken over): a game
    // in a page mostly ends with its tab, unfinished.
    void StartRecord(const int32_t& tick, bool players = true) {
        std::ostringstream err;
        recorder_ = CreateSavedGame(SavedGamesFolder, std::time(nullptr), tick, err);
        if (players)
            PruneSavedGames(SavedGamesFolder);
        recordFile_ = recorder_ ? recorder_->Path() : std::string();
        notSaved_ = err.str();
        if (!recorder_)
            ShowError(notSaved_.c_str());
        keptTick_ = 0;
    }

    // A new game started in the session (from its end screen, or a pause) is saved as the
    // first was, into a new saved game; the game before it keeps its own, unless it ended before
    // its first tick. `error` says why the new game cannot be saved, when it cannot.
    InputRecorder* NewGameRecord(const int32_t& tick, std::string& error) {
        if (recorder_) {
            std::ostringstream err;
            if (tick == 0)
                recorder_->Discard();
            else if (!CloseRecord(*recorder_, session_->CurrentGame(), err))
                ShowError(err.str().c_str());
            recorder_.reset();
        }
        StartRecord(tick);
        KeepSavedGames();
        error = recorder_ ? std::string() : notSaved_;
        return recorder_.get();
    }

    void Begin(bool playing) {
        host_.GameStarted(playing);
        session_.reset();
        session_ = std::make_unique<WindowSession>(host_, picture_, host_.Input());
        session_->UseWindowKeys(windowKeys_);
        session_->ListenToTicks(*this);
        session_->HearWith(heard_);
        session_->RecordNewGames(
            [this](const int32_t& tick, std::string& error) { return NewGameRecord(tick, error); });
        if (!recorder_)
            session_->NotSaved(notSaved_);
        if (!storageFails_.empty())
            session_->StorageFails(storageFails_);
    }

    // The player has given the game the mouse again, by a click on the picture: a paused game
    // plays on, as P would have it.
    void PlayOn() {
        if (session_ && session_->Ended() == SessionEnd::None && session_->Paused())
            session_->KeyPressed(KeyP);
    }

    // A game still going when another starts ends as closing the window would end it.
    void EndGame() {
        if (!session_ || session_->Ended() != SessionEnd::None)
            return;
        host_.Close();
        session_->Pass();
        Finish();
    }

    // A saved game that holds nothing the player played (closed before its first tick, a
    // replay only watched, a load cancelled) is removed again.
    void Finish() {
        std::ostringstream report;
        const Game& g = session_->CurrentGame();
        if (recorder_) {
            const int32_t liveFrom = session_->LiveFrom();
            if (liveFrom < 0 || g.Tick == liveFrom) {
                recorder_->Discard();
                recordFile_.clear();
            } else {
                CloseRecord(*recorder_, g, report);
                PruneSavedGames(SavedGamesFolder);  // a replay taken over made no room at its start
            }
            recorder_.reset();
            KeepSavedGames();
        }
        if (const ReplayControl* replay = session_->Replay()) {
            if (replay->Check().Drifted())
                report << replay->Check().Report();
            else
                report << replay->Summary();
        }
        if (const ResumeLoad* load = session_->Loading()) {
            if (load->Check().Drifted())
                report << load->Check().Report();
            else
                report << load->Summary();
        }
        host_.GameEnded();
        ShowGameOver(report.str().c_str());
    }

    void Wake() {
        if (session_ && session_->Ended() == SessionEnd::None)
            Schedule(0);
    }

    static void PassCallback(void* page) { static_cast<Page*>(page)->Pass(); }

    // The next pass after a wait of `milliseconds`; at once, with no timer, when nothing is left
    // to wait (a timer of 0 ms waits 4 after a run of timers).
    void Schedule(uint32_t milliseconds) {
        if (timerSet_)
            emscripten_clear_timeout(timer_);
        if (immediateSet_)
            emscripten_clear_immediate(immediate_);
        const uint32_t timer = host_.TimerFor(milliseconds);
        timerSet_ = timer > 0;
        immediateSet_ = timer == 0;
        if (timerSet_)
            timer_ = emscripten_set_timeout(PassCallback, timer, this);
        else
            immediate_ = emscripten_set_immediate(PassCallback, this);
    }

    PixelCanvas picture_;
    BrowserHost host_;
    WindowKeys windowKeys_{host_, nullptr, std::cerr};
    std::vector<uint32_t> frame_ =
        std::vector<uint32_t>(static_cast<size_t>(PixelCanvas::Width) * PixelCanvas::Height);
    BrowserAudio sound_;
    SessionSound heard_{sound_, SoundSettings{}};  // one for every game: M holds from game to game
    std::unique_ptr<InputRecorder> recorder_;
    std::string recordFile_;
    std::string notSaved_;      // why the game playing has no saved game
    std::string storageFails_;  // why the browser's storage cannot keep the saved games
    int32_t keptTick_ = 0;      // the record's last tick handed to the browser's storage
    std::string savedGames_;
    InputScript watched_;
    std::string watchedName_;
    std::unique_ptr<WindowSession> session_;  // after what it reads: it goes first
    long timer_ = 0;
    bool timerSet_ = false;
    long immediate_ = 0;
    bool immediateSet_ = false;
    std::string dump_;
};

Page* ThePage = nullptr;

}  // namespace

// What index.html calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void qf_play() {
    ThePage->Play();
}

// "" when the newest saved game loads, or the one line that says why it cannot.
EMSCRIPTEN_KEEPALIVE const char* qf_continue() {
    static std::string error;
    error.clear();
    ThePage->Continue(error);
    return error.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* qf_saved_games() {
    return ThePage->SavedGamesList().c_str();
}

EMSCRIPTEN_KEEPALIVE void qf_flush() {
    ThePage->Flush();
}

EMSCRIPTEN_KEEPALIVE void qf_storage_fails(const char* reason) {
    ThePage->StorageFails(reason);
}

// "" when the record plays, or the one line that says what is wrong with it.
EMSCRIPTEN_KEEPALIVE const char* qf_watch(const char* path) {
    static std::string error;
    error.clear();
    ThePage->Watch(path, error);
    return error.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* qf_dump() {
    return ThePage->Dump().c_str();
}

EMSCRIPTEN_KEEPALIVE int qf_tick() {
    return ThePage->Tick();
}

EMSCRIPTEN_KEEPALIVE int qf_save_picture(const char* path) {
    return ThePage->SavePicture(path) ? 1 : 0;
}

// The saved game of the game playing or last played, or "" when it left none.
EMSCRIPTEN_KEEPALIVE const char* qf_record_file() {
    return ThePage->RecordFile().c_str();
}
}

int main() {
    ThePage = new Page();  // lives as long as the page
    // The page goes on after main returns: the browser's events and timers drive it.
    emscripten_exit_with_live_runtime();
}
