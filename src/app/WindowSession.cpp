#include "app/WindowSession.h"

#include <algorithm>
#include <utility>

#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/RunnerKeys.h"
#include "app/RunnerOverlay.h"
#include "app/ScriptedInput.h"
#include "interface/Input.h"
#include "shell/Game.h"

namespace {

const char* SpeedText(ReplaySpeed speed) {
    switch (speed) {
        case ReplaySpeed::Normal:
            return "1x";
        case ReplaySpeed::Double:
            return "2x";
        case ReplaySpeed::Fourfold:
            return "4x";
        case ReplaySpeed::Eightfold:
            return "8x";
        case ReplaySpeed::Fastest:
            break;
    }
    return "max";
}

int32_t TicksPerFrame(ReplaySpeed speed) {
    return speed == ReplaySpeed::Fastest ? 0 : 1 << static_cast<int32_t>(speed);
}

}  // namespace

WindowSession::WindowSession(Host& host, Canvas& picture, InputDevices& player)
    : host_(host), picture_(picture), player_(player) {
    host_.ReportEventsTo(this);
}

WindowSession::~WindowSession() {
    host_.StopReportingTo(this);
}

void WindowSession::Begin(std::unique_ptr<Game> g, InputRecorder* recorder, Mode mode) {
    game_ = std::move(g);
    recorder_ = recorder;
    mode_ = mode;
    loadedAt_ = host_.Milliseconds();
}

void WindowSession::Play(std::unique_ptr<Game> g, InputRecorder* recorder) {
    Begin(std::move(g), recorder, Mode::Playing);
    StartGame(LiveDevices());
    // Until the first tick the window shows the empty picture rather than whatever was there.
    host_.Present();
}

void WindowSession::PlayOn(std::unique_ptr<Game> g, InputRecorder* recorder) {
    Begin(std::move(g), recorder, Mode::Playing);
    Game& game = *game_;
    game.Surface = &picture_;
    game.Devices = &LiveDevices();
    game.WindowHost = &host_;
    host_.Present();
}

void WindowSession::Watch(std::unique_ptr<Game> g, const InputScript& script,
                          const std::string& fileName, InputRecorder* recorder) {
    Begin(std::move(g), recorder, Mode::Watching);
    script_ = &script;
    fileName_ = &fileName;
    if (StartReplay())
        host_.Present();
}

void WindowSession::StartGame(InputDevices& devices) {
    Game& g = *game_;
    g.Surface = &picture_;
    g.Devices = &devices;
    g.WindowHost = &host_;
    StartUp(g);
}

// The replay from its first tick: a fresh game, and the record's input, its check and the new
// record all from their beginnings. The game keeps its place in memory, which the input and
// the recorder follow.
bool WindowSession::StartReplay() {
    *game_ = std::move(*std::make_unique<Game>());
    game_->WindowHost = &host_;  // a replay that cannot start again still closes the window
    replayed_ = std::make_unique<ScriptedInput>(*script_, game_->Tick);
    check_ = std::make_unique<ReplayCheck>(*script_, *fileName_);
    InputDevices* devices = replayed_.get();
    if (recorder_ != nullptr) {
        if (!recorder_->Restart(error_)) {
            End(SessionEnd::Failed);
            return false;
        }
        recorder_->Record(*replayed_);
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

void WindowSession::KeyPressed(uint8_t code) {
    if (mode_ == Mode::Playing) {
        if (code == KeyP || code == KeyPause)
            paused_ = !paused_;
        return;
    }
    // While watching, the player's keys never reach the game: every key is the viewer's.
    if (code == KeySpace || code == KeyP || code == KeyPause) {
        paused_ = !paused_;
    } else if (code == KeyPeriod) {
        if (paused_)
            ++steps_;
        paused_ = true;
    } else if (code >= KeyDigit1 && code < KeyDigit1 + 5) {
        speed_ = static_cast<ReplaySpeed>(code - KeyDigit1);
    } else if (code == KeyRight || code == KeyLeft) {
        SeekBy(code == KeyRight ? ShortSeek : -ShortSeek);
    } else if (code == KeyPageUp || code == KeyPageDown) {
        SeekBy(code == KeyPageUp ? LongSeek : -LongSeek);
    } else if (code == KeyHome) {
        seekTarget_ = 1;
    } else if (code == KeyEnter) {
        takeOver_ = true;
    } else if (code == KeyEscape) {
        stop_ = true;
    }
    barShown_ = true;
    barShownAt_ = host_.Milliseconds();
    redraw_ = true;
}

void WindowSession::FocusChanged(bool focused) {
    // Focus coming back leaves the game paused: the player resumes it when ready.
    if (focused || mode_ != Mode::Playing)
        return;
    paused_ = true;
    player_.Interrupt();
}

// Seeks from where the last seek is going, or from the tick shown, staying within the record
// (or the ticks played past its last line, for a record without an end).
void WindowSession::SeekBy(int32_t ticks) {
    const int32_t from = seekTarget_ != 0 ? seekTarget_ : game_->Tick;
    const int32_t last = std::max(script_->LastTick(), game_->Tick);
    seekTarget_ = std::clamp(from + ticks, 1, std::max(last, 1));
}

std::optional<uint32_t> WindowSession::Pass() {
    if (end_ != SessionEnd::None)
        return std::nullopt;
    if (!host_.ProcessEvents()) {
        End(SessionEnd::Closed);
        return std::nullopt;
    }
    const uint32_t now = host_.Milliseconds();
    if (!started_) {
        // Unsigned subtraction is modulo 2^32, so the wrap of the clock is harmless.
        const uint32_t waited = now - loadedAt_;
        if (waited < StartDelay)
            return StartDelay - waited;
        started_ = true;
        lastFrame_ = now;
        host_.ShowSystemCursor(false);
    }
    if (mode_ == Mode::Watching) {
        if (stop_) {
            End(SessionEnd::Stopped);
            return std::nullopt;
        }
        if (takeOver_) {
            TakeOver();
        } else if (seekTarget_ != 0) {
            return Seek(now);
        } else if (steps_ > 0) {
            Step();
            if (end_ != SessionEnd::None)
                return std::nullopt;
        }
    }
    if (paused_ != pauseShown_)
        ShowPause(now);
    if (paused_) {
        if (redraw_)
            Show(now, false);
        return PausedWait;
    }
    const uint32_t elapsed = now - lastFrame_;
    const uint32_t interval =
        mode_ == Mode::Watching && speed_ == ReplaySpeed::Fastest ? 0 : TickInterval;
    if (elapsed < interval)
        return interval - elapsed;
    // Ticks never catch up: a slow frame is followed by one frame, not by the missed ones.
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
        redraw_ = true;
        return;
    }
    // What the mouse did during the pause is not the game's.
    player_.Resume();
    barShownAt_ = now;
}

void WindowSession::TakeOver() {
    Game& g = *game_;
    takeOver_ = false;
    mode_ = Mode::Playing;
    takenOver_ = true;
    takenOverAt_ = g.Tick;
    seekTarget_ = 0;
    steps_ = 0;
    paused_ = false;
    barShown_ = false;
    // Enter is down, and whatever else the viewer held: none of it is the player's first move.
    player_.Interrupt();
    g.Devices = &LiveDevices();
}

// Goes to the seek's tick without showing the ticks on the way, for a slice of time per pass
// so that the window keeps answering; the checkpoints are checked all the same.
std::optional<uint32_t> WindowSession::Seek(uint32_t now) {
    if (seekTarget_ <= game_->Tick && !StartReplay())
        return std::nullopt;
    while (game_->Tick < seekTarget_ - 1 && host_.Milliseconds() - now < SliceBudget) {
        if (!RunOneTick(false))
            return std::nullopt;
    }
    if (game_->Tick < seekTarget_ - 1) {
        Show(now, false);
        return 0;
    }
    seekTarget_ = 0;
    if (!RunOneTick(true))
        return std::nullopt;
    lastFrame_ = host_.Milliseconds();
    barShownAt_ = lastFrame_;
    Show(lastFrame_, !paused_);
    return 0;
}

void WindowSession::Step() {
    for (; steps_ > 0; --steps_) {
        if (!RunOneTick(steps_ == 1))
            return;
    }
    redraw_ = true;
}

void WindowSession::RunFrame(uint32_t now) {
    const int32_t ticks = mode_ == Mode::Watching ? TicksPerFrame(speed_) : 1;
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

// One tick; a tick nobody sees draws on the blank surface, which keeps the game the same.
bool WindowSession::RunOneTick(bool seen) {
    Game& g = *game_;
    g.Surface = seen ? &picture_ : static_cast<Canvas*>(&unseen_);
    RunTick(g);
    if (recorder_ != nullptr)
        recorder_->AfterTick(g);
    if (mode_ == Mode::Playing) {
        if (g.Quitting)
            End(SessionEnd::Quit);
    } else if (!check_->AfterTick(g)) {
        End(SessionEnd::Drifted);
    } else if (g.Quitting) {
        End(SessionEnd::Quit);
    } else if (script_->EndTick != 0 && g.Tick >= script_->EndTick) {
        End(SessionEnd::RecordEnded);
    }
    return end_ == SessionEnd::None;
}

// Puts the picture on the screen with the runner's notices over it. The replay's bar fades
// only over fresh pictures: over an old one it has nothing to fade into.
void WindowSession::Show(uint32_t now, bool freshPicture) {
    redraw_ = false;
    if (mode_ == Mode::Playing && paused_)
        DrawPauseNotice(picture_);
    if (mode_ == Mode::Watching && barShown_) {
        ProgressBar bar;
        bar.Tick = game_->Tick;
        bar.LastTick = std::max(script_->LastTick(), game_->Tick);
        bar.Speed = SpeedText(speed_);
        bar.Paused = paused_;
        bar.FadeColour = static_cast<uint32_t>(game_->GroundColour);
        const uint32_t age = now - barShownAt_;
        if (freshPicture && age >= BarShownFor + BarFadesIn) {
            barShown_ = false;
        } else {
            if (freshPicture && age > BarShownFor)
                bar.Strength = 1.0f - static_cast<float>(age - BarShownFor) / BarFadesIn;
            DrawProgressBar(picture_, bar);
        }
    }
    host_.Present();
}

void WindowSession::End(SessionEnd reason) {
    end_ = reason;
    Game& g = *game_;
    // A game ended by itself has run QuitGame inside its last tick already.
    if (reason == SessionEnd::Quit || reason == SessionEnd::RecordEnded) {
        if (mode_ == Mode::Watching && !check_->Finish(g))
            end_ = SessionEnd::Drifted;
    }
    if (reason == SessionEnd::Quit)
        return;
    // Otherwise it ends as closing the window ends it; what it stands at now is the last
    // state the player saw.
    if (recorder_ != nullptr)
        recorder_->Finish(g);
    QuitGame(g);
}

void RunSession(WindowSession& session, Host& host) {
    while (const std::optional<uint32_t> wait = session.Pass()) {
        if (*wait > 0)
            host.WaitForEventOrTimeout(*wait);
    }
}
