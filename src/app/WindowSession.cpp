#include "app/WindowSession.h"

#include <cstdio>
#include <utility>

#include "app/GameStatistics.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/ReplayControl.h"
#include "app/ResumeLoad.h"
#include "app/RunnerOverlay.h"
#include "app/SavedGames.h"
#include "app/SessionSound.h"
#include "app/WindowKeys.h"
#include "seam/Keys.h"
#include "shell/Game.h"

WindowSession::WindowSession(Host& host, Canvas& picture, InputDevices& player)
    : host_(host),
      picture_(picture),
      player_(player),
      stats_(std::make_unique<GameStatistics>()),
      live_(*this, player_),
      gameOver_(*this, player_) {
    host_.ReportEventsTo(this);
}

WindowSession::~WindowSession() {
    host_.StopReportingTo(this);
}

void WindowSession::Begin(std::unique_ptr<Game> g, InputRecorder* recorder,
                          SessionActivity& activity) {
    game_ = std::move(g);
    recorder_ = recorder;
    if (recorder_ != nullptr)
        lastRecord_ = recorder_->Path();
    activity_ = &activity;
    loadedAt_ = host_.Milliseconds();
}

void WindowSession::Play(std::unique_ptr<Game> g, InputRecorder* recorder) {
    Begin(std::move(g), recorder, live_);
    StartGame(LiveDevices());
    liveFrom_ = game_->Tick;
    // Until the first tick the window shows the empty picture rather than whatever was there.
    host_.Present();
}

void WindowSession::PlayOn(std::unique_ptr<Game> g, InputRecorder* recorder) {
    Begin(std::move(g), recorder, live_);
    Game& game = *game_;
    // Statistics not read as the game was played this far start here.
    if (stats_->LastTick() != game.Tick || game.Tick == 0)
        stats_->Start(game);
    game.Surface = &picture_;
    game.Devices = &LiveDevices();
    game.WindowHost = &host_;
    liveFrom_ = game.Tick;
    host_.Present();
}

void WindowSession::Watch(std::unique_ptr<Game> g, const InputScript& script,
                          const std::string& fileName, InputRecorder* recorder) {
    SessionServices& services = *this;
    replay_ = std::make_unique<ReplayControl>(services, script, fileName);
    Begin(std::move(g), recorder, *replay_);
    if (replay_->Start())
        host_.Present();
}

void WindowSession::Resume(std::unique_ptr<Game> g, const InputScript& script,
                           const std::string& fileName, InputRecorder* recorder) {
    SessionServices& services = *this;
    load_ = std::make_unique<ResumeLoad>(services, script, fileName);
    Begin(std::move(g), recorder, *load_);
    if (load_->Start())
        Show(host_.Milliseconds(), false);
}

void WindowSession::StartGame(InputDevices& devices) {
    Game& g = *game_;
    g.Surface = &picture_;
    g.Devices = &devices;
    g.WindowHost = &host_;
    StartUp(g);
    stats_->Start(g);
}

bool WindowSession::StartAfresh(InputDevices& input) {
    *game_ = std::move(*std::make_unique<Game>());
    game_->WindowHost = &host_;  // a game that cannot start again still closes the window
    InputDevices* devices = &input;
    if (recorder_ != nullptr) {
        if (!recorder_->Restart(error_)) {
            End(SessionEnd::Failed);
            return false;
        }
        recorder_->Record(input);
        devices = recorder_;
    }
    StartGame(*devices);
    return true;
}

InputDevices& WindowSession::LiveDevices() {
    if (recorder_ == nullptr)
        return player_;
    recorder_->Record(player_);
    return *recorder_;
}

void WindowSession::PlayLive() {
    activity_ = &live_;
    paused_ = false;
    // Whatever the viewer held: none of it is the player's first move.
    player_.Interrupt();
    game_->Devices = &LiveDevices();
    game_->WindowHost = &host_;
    liveFrom_ = game_->Tick;
}

void WindowSession::ShowWindowNote(const std::string& note) {
    const size_t split = note.find(": ");
    windowNote_ = note.substr(0, split);
    windowNoteMore_ = split == std::string::npos ? std::string() : note.substr(split + 2);
    windowNotice_.Start(host_.Milliseconds());
    redraw_ = true;
}

void WindowSession::HearWith(SessionSound& sound) {
    sound_ = &sound;
    ListenToTicks(sound);
}

void WindowSession::KeyPressed(uint8_t code) {
    if (windowKeys_ != nullptr && windowKeys_->Pressed(code)) {
        if (code == KeyF12 && !windowKeys_->PictureNotice().empty())
            pictureNotice_.Start(host_.Milliseconds());
        redraw_ = true;
        return;
    }
    if (code == KeyM && sound_ != nullptr) {
        sound_->ToggleMute();
        soundNotice_.Start(host_.Milliseconds());
        redraw_ = true;
        return;
    }
    if (end_ != SessionEnd::None)
        return;
    // The ways out work whenever the game is not there to read them as its own: Alt+F4 closes
    // the window, as anywhere on the desktop, over a paused game or a record watched, and
    // Escape over a paused game. Playing, the game reads both and quits by itself.
    const bool gameReadsKeys = activity_ == &live_ && !paused_;
    const bool pausedLive = activity_ == &live_ && paused_;
    if (!gameReadsKeys &&
        ((code == KeyF4 && player_.AltHeld()) || (code == KeyEscape && pausedLive))) {
        closeAsked_ = true;
        return;
    }
    activity_->KeyPressed(code);
}

void WindowSession::FocusChanged(bool focused) {
    focused_ = focused;
    if (focused)
        return;
    // The player may be gone for good: what was played is written now.
    if (recorder_ != nullptr)
        recorder_->Flush();
    activity_->FocusLost();
}

std::optional<uint32_t> WindowSession::Pass() {
    if (end_ != SessionEnd::None)
        return std::nullopt;
    if (!host_.ProcessEvents() || closeAsked_) {
        End(SessionEnd::Closed);
        return std::nullopt;
    }
    const uint32_t now = host_.Milliseconds();
    if (!started_) {
        // Unsigned subtraction is modulo 2^32, so the wrap of the clock is harmless.
        const uint32_t waited = now - loadedAt_;
        if (waited < StartDelay && activity_->WaitsTheFirstSecond())
            return StartDelay - waited;
        started_ = true;
        lastFrame_ = now;
        host_.ShowSystemCursor(false);
    }
    const std::optional<uint32_t> passOver = activity_->BeforeFrame(now);
    if (end_ != SessionEnd::None)
        return std::nullopt;
    if (passOver)
        return passOver;
    if (sound_ != nullptr)
        sound_->SetSilenced(paused_ || !focused_);
    if (paused_ != pauseShown_)
        ShowPause(now);
    if (paused_) {
        // Lines that could not be written are tried again while the game waits.
        if (recorder_ != nullptr && recorder_->Failing()) {
            recorder_->Flush();
            redraw_ = redraw_ || !recorder_->Failing();
        }
        if (redraw_)
            Show(now, false);
        return PausedWait;
    }
    const uint32_t elapsed = now - lastFrame_;
    const uint32_t interval = activity_->TicksPerFrame() == 0 ? 0 : TickInterval;
    if (elapsed < interval)
        return interval - elapsed;
    // Ticks never catch up: a slow frame is followed by one frame, not by the missed ones. Nor
    // do they run less than a tick interval apart, so a late start delays all the ticks after
    // it: the host's wait ends inside the millisecond due.
    lastFrame_ = now;
    RunFrame(now);
    if (end_ != SessionEnd::None)
        return std::nullopt;
    return 0;
}

void WindowSession::ShowPause(uint32_t now) {
    pauseShown_ = paused_;
    host_.ShowSystemCursor(paused_);
    if (paused_) {
        // A paused game may be left so for long: what was played is written now.
        if (recorder_ != nullptr)
            recorder_->Flush();
        redraw_ = true;
        return;
    }
    // What the mouse did during the pause is not the game's.
    player_.Resume();
    activity_->Resumed(now);
}

void WindowSession::RunFrame(uint32_t now) {
    const int32_t ticks = activity_->TicksPerFrame();
    if (ticks == 0) {
        // As fast as it goes: unseen ticks for the slice, then one to show.
        while (host_.Milliseconds() - now < SliceBudget) {
            if (!RunOneTick(false))
                return;
        }
    } else {
        for (int32_t i = 1; i < ticks; ++i) {
            if (!RunOneTick(false))
                return;
        }
    }
    if (RunOneTick(true))
        Show(host_.Milliseconds(), true);
}

bool WindowSession::RunOneTick(bool seen) {
    Game& g = *game_;
    g.Surface = seen ? &picture_ : static_cast<Canvas*>(&unseen_);
    RunTick(g);
    if (recorder_ != nullptr)
        recorder_->AfterTick(g);
    stats_->AfterTick(g);
    for (TickListener* listener : listeners_)
        listener->AfterTick(g, seen);
    const SessionEnd reason = activity_->AfterTick(g);
    if (reason != SessionEnd::None)
        End(reason);
    return end_ == SessionEnd::None;
}

// Puts the picture on the screen with the runner's notices over it.
void WindowSession::Show(uint32_t now, bool freshPicture) {
    redraw_ = false;
    if (freshPicture && windowKeys_ != nullptr)
        windowKeys_->FrameDrawn();
    activity_->DrawOver(picture_, now, freshPicture);
    if (soundNotice_.Shown(now, SoundNoticeShownFor, paused_))
        DrawSoundNotice(picture_, sound_->Muted());
    if (pictureNotice_.Shown(now, PictureNoticeShownFor, paused_))
        DrawPictureNotice(picture_, windowKeys_->PictureNotice().c_str());
    if (windowNotice_.Shown(now, WindowNoteShownFor, paused_))
        DrawWindowNote(picture_, windowNote_.c_str(),
                       windowNoteMore_.empty() ? nullptr : windowNoteMore_.c_str());
    DrawSaveTrouble(now);
    host_.Present();
}

// Said at once, over every picture, for as long as it lasts: the player must not learn only at
// the end that the game was not saved.
void WindowSession::DrawSaveTrouble(uint32_t now) {
    char first[160];
    char second[160];
    char time[32];
    const bool recordTrouble =
        recorder_ != nullptr && (recorder_->Failing() || recorder_->Stopped());
    const bool trouble = recordTrouble || !storageFails_.empty();
    if (saveTroubleShown_ && !trouble) {
        savedAgainShown_ = true;
        savedAgainAt_ = now;
    }
    saveTroubleShown_ = trouble;
    if (savedAgainShown_ && now - savedAgainAt_ >= SavedAgainShownFor)
        savedAgainShown_ = false;
    if (recordTrouble && recorder_->Stopped()) {
        GameTimeText(recorder_->SavedTicks(), time, sizeof time);
        std::snprintf(first, sizeof first,
                      "The saved game ends at %s: it could not be written for too long", time);
        std::snprintf(second, sizeof second, "The game goes on, no longer saved");
    } else if (!recordTrouble && trouble) {
        std::snprintf(first, sizeof first, "The game cannot be saved: %s", storageFails_.c_str());
        std::snprintf(second, sizeof second,
                      "It goes on, and what is played is kept and saved as soon as it can be");
    } else if (trouble) {
        GameTimeText(recorder_->UnwrittenTicks(), time, sizeof time);
        std::snprintf(first, sizeof first, "The game cannot be saved: %s", recorder_->ReasonText());
        std::snprintf(
            second, sizeof second,
            "It goes on; the last %s of play are kept, and written as soon as they can be", time);
    } else if (savedAgainShown_) {
        std::snprintf(first, sizeof first, "The game is saved again");
        std::snprintf(second, sizeof second, "Nothing of it was lost");
    } else if (!notSaved_.empty()) {
        std::snprintf(first, sizeof first, "This game is not saved: it is played all the same");
        std::snprintf(second, sizeof second, "%s", notSaved_.c_str());
    } else {
        return;
    }
    DrawSaveNotice(picture_, first, second, !savedAgainShown_ || trouble);
}

void WindowSession::End(SessionEnd reason) {
    Game& g = *game_;
    const SessionEnd ending = activity_->Ending(reason, g);
    // A game watched again from its end screen goes back to it at the record's end.
    if (ending == SessionEnd::RecordEnded && activity_ == replay_.get() && watched_ != nullptr &&
        !replay_->TakenOver()) {
        ShowGameOver();
        return;
    }
    end_ = ending;
    // A game ended by itself has run QuitGame inside its last tick already.
    if (reason == SessionEnd::Quit)
        return;
    // Otherwise the window closes around the game as it stands: the last state the player saw,
    // and the one its record ends on. QuitGame would mark the game quit after the record's last
    // state hash, leaving it in a state that hash is not of.
    if (recorder_ != nullptr)
        recorder_->Finish(g);
    if (g.Devices != nullptr)
        g.Devices->ReleaseKeyboard();
    host_.Close();
    host_.ShowSystemCursor(true);
}

void WindowSession::ShowGameOver() {
    activity_ = &gameOver_;
    gameOver_.Begin();
    redraw_ = true;
}

void WindowSession::NewGame() {
    // The game played so far is over, as if the window had closed on it.
    if (recorder_ != nullptr)
        recorder_->Finish(*game_);
    recorder_ = nullptr;
    // Its record, or why it cannot have one: it is played all the same, and the window says so.
    std::string error;
    if (newRecord_)
        recorder_ = newRecord_(game_->Tick, error);
    lastRecord_ = recorder_ != nullptr ? recorder_->Path() : std::string();
    notSaved_ = error;
    *game_ = std::move(*std::make_unique<Game>());
    ++newGames_;
    live_.Begin();
    activity_ = &live_;
    paused_ = false;
    // N, and whatever else is held now, is not the new game's first move.
    player_.Interrupt();
    StartGame(LiveDevices());
    liveFrom_ = 0;
    // A new game keeps the first second still, as the first one did.
    started_ = false;
    loadedAt_ = host_.Milliseconds();
    host_.Present();
}

bool WindowSession::CanWatchThisGame() const {
    return !lastRecord_.empty() && lastRecord_ != "-";
}

void WindowSession::WatchThisGame() {
    if (recorder_ != nullptr)
        recorder_->Finish(*game_);
    auto script = std::make_unique<InputScript>();
    std::string error;
    if (!LoadInputScript(lastRecord_, *script, error)) {
        error_ = error;
        End(SessionEnd::Failed);
        return;
    }
    // The replay is watched, not recorded; the record it plays stays as it is.
    recorder_ = nullptr;
    watched_ = std::move(script);
    watchedFile_ = lastRecord_;
    SessionServices& services = *this;
    replay_ = std::make_unique<ReplayControl>(services, *watched_, watchedFile_);
    activity_ = replay_.get();
    paused_ = false;
    player_.Interrupt();
    if (replay_->Start())
        host_.Present();
}

void WindowSession::HoldPlayerInput(bool held) {
    // What is held when the hold begins or ends is let go: it was meant for the screen.
    player_.Interrupt();
    if (!held) {
        game_->Devices = &LiveDevices();
        return;
    }
    if (recorder_ == nullptr) {
        game_->Devices = &nothing_;
        return;
    }
    recorder_->Record(nothing_);
    game_->Devices = recorder_;
}

void RunSession(WindowSession& session, Host& host) {
    while (const std::optional<uint32_t> wait = session.Pass()) {
        if (*wait > 0)
            host.WaitForEventOrTimeout(*wait);
    }
}
