// The game as a web page: index.html shows the picture and the page's controls, and calls in
// here. One game at a time runs in a window session, the same as on the desktop, stepped from
// the page's timer instead of a loop that waits: each pass says how long until the next.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <filesystem>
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

// The record of the game being played, in the page's own file system until it is downloaded.
const char* const RecordFile = "/quarkfront-record.txt";

// What the page shows when a game is over, with the line that says how it went.
EM_JS(void, ShowGameOver, (const char* text), { Module.gameOver(UTF8ToString(text)); });
// A line that says what went wrong, shown below the picture.
EM_JS(void, ShowError, (const char* text), { Module.showError(UTF8ToString(text)); });
// A click on the picture starts a game: the page plays it as its Play again button does.
EM_JS(void, StartPlaying, (), { Module.startPlaying(); });
// Whether the game holds the mouse; while it does not, the page says how it gets it back.
EM_JS(void, ShowMouseHeld, (bool held), { Module.mouseHeld(held); });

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

    // A fresh game from the opening, recorded when the page asks for it.
    void Play() {
        EndGame();
        auto g = std::make_unique<Game>();
        StartRecord(g->Tick);
        Begin(true);
        session_->Play(std::move(g), recorder_.get());
        Schedule(0);
    }

    // Watches the record at `path` with the replay controls, recording what is shown (and the
    // player's game after a take-over) when the page asks for it; false, with one line in
    // `error` naming the file and line, when it cannot be read.
    bool Watch(const std::string& path, std::string& error) {
        InputScript script;
        if (!LoadInputScript(path, script, error))
            return false;
        EndGame();
        watched_ = std::move(script);
        watchedName_ = path;
        auto g = std::make_unique<Game>();
        StartRecord(g->Tick);
        Begin(false);
        session_->Watch(std::move(g), watched_, watchedName_, recorder_.get());
        Schedule(0);
        return true;
    }

    void SetRecording(bool on) { recordNext_ = on; }
    // Whether the game playing, or the last one played, is recorded: the record file holds it.
    bool GameRecorded() const { return gameRecorded_; }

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

    // An earlier game's record goes with that game: the record file holds this game's or none.
    // `tick` is the game's tick counter.
    void StartRecord(const int32_t& tick) {
        std::error_code ignored;
        std::filesystem::remove(RecordFile, ignored);
        gameRecorded_ = false;
        if (!recordNext_)
            return;
        std::ostringstream err;
        recorder_ = CreateRecord(RecordFile, tick, err, RecordWriter::Existing::Replace);
        if (!recorder_)
            ShowError(err.str().c_str());
        gameRecorded_ = recorder_ != nullptr;
    }

    // A new game started in the session (from its end screen, or a pause) is recorded as the
    // first was, into the record file afresh.
    InputRecorder* NewGameRecord(const int32_t& tick) {
        if (recorder_) {
            std::ostringstream err;
            if (!CloseRecord(*recorder_, session_->CurrentGame(), err))
                ShowError(err.str().c_str());
            recorder_.reset();
        }
        StartRecord(tick);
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
            [this](const int32_t& tick, std::string&) { return NewGameRecord(tick); });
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

    void Finish() {
        std::ostringstream report;
        const Game& g = session_->CurrentGame();
        if (recorder_) {
            CloseRecord(*recorder_, g, report);
            recorder_.reset();
        }
        if (const ReplayControl* replay = session_->Replay()) {
            if (replay->Check().Drifted())
                report << replay->Check().Report();
            else
                report << replay->Summary();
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
    bool gameRecorded_ = false;
    InputScript watched_;
    std::string watchedName_;
    std::unique_ptr<WindowSession> session_;  // after what it reads: it goes first
    bool recordNext_ = false;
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

EMSCRIPTEN_KEEPALIVE void qf_set_recording(int on) {
    ThePage->SetRecording(on != 0);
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

EMSCRIPTEN_KEEPALIVE const char* qf_record_file() {
    return RecordFile;
}

EMSCRIPTEN_KEEPALIVE int qf_game_recorded() {
    return ThePage->GameRecorded() ? 1 : 0;
}
}

int main() {
    ThePage = new Page();  // lives as long as the page
    // The page goes on after main returns: the browser's events and timers drive it.
    emscripten_exit_with_live_runtime();
}
