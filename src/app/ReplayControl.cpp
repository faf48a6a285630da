#include "app/ReplayControl.h"

#include <algorithm>

#include "app/EndScreen.h"
#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/RunnerOverlay.h"
#include "app/ScriptedInput.h"
#include "seam/Keys.h"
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

}  // namespace

ReplayControl::ReplayControl(SessionServices& session, const InputScript& script,
                             const std::string& fileName)
    : session_(session), script_(script), fileName_(fileName) {}

ReplayControl::~ReplayControl() = default;

// The game keeps its place in memory, which the record's input and the new record follow.
bool ReplayControl::Start() {
    replayed_ = std::make_unique<ScriptedInput>(script_, session_.CurrentGame().Tick);
    check_ = std::make_unique<ReplayCheck>(script_, fileName_);
    return session_.StartAfresh(*replayed_);
}

void ReplayControl::KeyPressed(uint8_t code) {
    if (code == KeySpace || code == KeyP || code == KeyPause) {
        session_.SetPaused(!session_.Paused());
    } else if (code == KeyPeriod) {
        if (session_.Paused())
            ++steps_;
        session_.SetPaused(true);
    } else if (code >= KeyDigit1 && code <= KeyDigit5) {
        speed_ = static_cast<ReplaySpeed>(code - KeyDigit1);
    } else if (code == KeyRight || code == KeyLeft) {
        SeekBy(code == KeyRight ? ShortSeek : -ShortSeek);
    } else if (code == KeyPageUp || code == KeyPageDown) {
        SeekBy(code == KeyPageUp ? LongSeek : -LongSeek);
    } else if (code == KeyHome) {
        seekTarget_ = 1;
        seekFrom_ = -1;
    } else if (code == KeyEnter) {
        takeOver_ = true;
    } else if (code == KeyEscape) {
        // A seek under way is what Escape stops first.
        if (seekTarget_ != 0)
            stopSeek_ = true;
        else
            stop_ = true;
    } else if (code == KeyS) {
        summaryShown_ = !summaryShown_;
    } else if (code == KeyN && session_.Paused()) {
        // The replay ends here as at a take-over: the window's game is the player's from now.
        takenOver_ = true;
        takenOverAt_ = session_.CurrentGame().Tick;
        session_.NewGame();
        return;
    }
    barShown_ = true;
    barShownAt_ = session_.Milliseconds();
    session_.Redraw();
}

// Seeks from where the last seek is going, or from the tick shown, staying within the record
// (or the ticks played past its last line, for a record without an end).
void ReplayControl::SeekBy(int32_t ticks) {
    const int32_t tick = session_.CurrentGame().Tick;
    const int32_t from = seekTarget_ != 0 ? seekTarget_ : tick;
    const int32_t last = std::max(script_.LastTick(), tick);
    seekTarget_ = std::clamp(from + ticks, 1, std::max(last, 1));
    seekFrom_ = -1;  // the next pass sees whether it goes back
}

std::optional<uint32_t> ReplayControl::BeforeFrame(uint32_t now) {
    if (stop_) {
        session_.End(SessionEnd::Stopped);
        return std::nullopt;
    }
    if (takeOver_)
        TakeOver();
    else if (seekTarget_ != 0)
        return Seek(now);
    else if (steps_ > 0)
        Step();
    return std::nullopt;
}

void ReplayControl::TakeOver() {
    takeOver_ = false;
    takenOver_ = true;
    takenOverAt_ = session_.CurrentGame().Tick;
    seekTarget_ = 0;
    seekFrom_ = -1;
    steps_ = 0;
    barShown_ = false;
    session_.PlayLive();
}

// Goes to the seek's tick without showing the ticks on the way, for a slice of time per pass
// so that the window keeps answering; the checkpoints are checked all the same.
std::optional<uint32_t> ReplayControl::Seek(uint32_t now) {
    const Game& g = session_.CurrentGame();
    if (seekFrom_ < 0) {
        if (seekTarget_ <= g.Tick && !Start())
            return std::nullopt;
        seekFrom_ = g.Tick;
    }
    while (g.Tick < seekTarget_ - 1 && !stopSeek_ &&
           session_.Milliseconds() - now < SessionServices::SliceBudget) {
        if (!session_.RunOneTick(false))
            return std::nullopt;
    }
    if (g.Tick < seekTarget_ - 1 && !stopSeek_) {
        session_.Show(now, false);
        return 0;
    }
    // There, or stopped where it got: the next tick is shown.
    seekTarget_ = 0;
    seekFrom_ = -1;
    stopSeek_ = false;
    if (!session_.RunOneTick(true))
        return std::nullopt;
    const uint32_t shownAt = session_.Milliseconds();
    session_.RestartPace(shownAt);
    barShownAt_ = shownAt;
    session_.Show(shownAt, !session_.Paused());
    return 0;
}

void ReplayControl::Step() {
    for (; steps_ > 0; --steps_) {
        if (!session_.RunOneTick(steps_ == 1))
            return;
    }
    session_.Redraw();
}

int32_t ReplayControl::TicksPerFrame() const {
    return speed_ == ReplaySpeed::Fastest ? 0 : 1 << static_cast<int32_t>(speed_);
}

SessionEnd ReplayControl::AfterTick(const Game& g) {
    if (!check_->AfterTick(g))
        return SessionEnd::Drifted;
    if (g.Quitting)
        return SessionEnd::Quit;
    if (script_.EndTick != 0 && g.Tick >= script_.EndTick)
        return SessionEnd::RecordEnded;
    return SessionEnd::None;
}

// A replay that stops by itself has to have reached its record's end the same game.
SessionEnd ReplayControl::Ending(SessionEnd reason, const Game& g) {
    if ((reason == SessionEnd::Quit || reason == SessionEnd::RecordEnded) && !check_->Finish(g))
        return SessionEnd::Drifted;
    return reason;
}

// The bar fades only over fresh pictures: over an old one it has nothing to fade into.
void ReplayControl::DrawOver(Canvas& picture, uint32_t now, bool freshPicture) {
    const Game& g = session_.CurrentGame();
    if (summaryShown_)
        DrawEndScreen(picture, g, session_.Statistics(), "S  back to the replay");
    if (seekTarget_ != 0 && seekFrom_ >= 0) {
        const int64_t done = g.Tick - seekFrom_;
        const int64_t way = std::max(seekTarget_ - seekFrom_, 1);
        DrawLoadProgress(picture, "Seeking", static_cast<int32_t>(done * 100 / way), false);
    }
    if (!barShown_)
        return;
    ProgressBar bar;
    bar.Tick = g.Tick;
    bar.LastTick = std::max(script_.LastTick(), g.Tick);
    bar.Speed = SpeedText(speed_);
    bar.Paused = session_.Paused();
    bar.FadeColour = static_cast<uint32_t>(g.GroundColour);
    const uint32_t age = now - barShownAt_;
    if (freshPicture && age >= BarShownFor + BarFadesIn) {
        barShown_ = false;
        return;
    }
    if (freshPicture && age > BarShownFor)
        bar.Strength = 1.0f - static_cast<float>(age - BarShownFor) / BarFadesIn;
    DrawProgressBar(picture, bar);
}

std::string ReplayControl::Summary() const {
    const int32_t replayedTo = takenOver_ ? takenOverAt_ : session_.CurrentGame().Tick;
    return ReplayedText(fileName_, replayedTo, check_->CheckpointsMatched());
}
