#include "app/ResumeLoad.h"

#include "app/InputScript.h"
#include "app/ReplayCheck.h"
#include "app/Resume.h"
#include "app/RunnerOverlay.h"
#include "app/ScriptedInput.h"
#include "seam/Keys.h"
#include "shell/Game.h"

ResumeLoad::ResumeLoad(SessionServices& session, const InputScript& script,
                       const std::string& fileName)
    : session_(session), script_(script), fileName_(fileName), target_(ResumeTickOf(script)) {}

ResumeLoad::~ResumeLoad() = default;

// The game keeps its place in memory, which the record's input and the new record follow.
bool ResumeLoad::Start() {
    quitAt_ = 0;
    replayed_ = std::make_unique<ScriptedInput>(script_, session_.CurrentGame().Tick);
    check_ = std::make_unique<ReplayCheck>(script_, fileName_);
    if (!session_.StartAfresh(*replayed_))
        return false;
    // What the record's game does to the window (its quitting closes it) is not done while it
    // loads: the window is the player's game's, once it goes on.
    session_.CurrentGame().WindowHost = nullptr;
    return true;
}

void ResumeLoad::KeyPressed(uint8_t code) {
    if (code == KeyEscape && !loaded_)
        cancel_ = true;
    // The pause asked for while loading is there when the game goes on.
    if (code == KeyP || code == KeyPause)
        pauseWanted_ = !pauseWanted_;
}

std::optional<uint32_t> ResumeLoad::BeforeFrame(uint32_t now) {
    if (cancel_) {
        session_.End(SessionEnd::Cancelled);
        return std::nullopt;
    }
    if (loaded_) {
        const uint32_t shown = now - loadedAt_;
        if (shown < ShownFor)
            return ShownFor - shown;
        session_.PlayLive();
        session_.SetPaused(pauseWanted_);
        session_.RestartPace(now);
        return std::nullopt;
    }
    const Game& g = session_.CurrentGame();
    while (g.Tick < target_ - 1 && quitAt_ == 0 &&
           session_.Milliseconds() - now < SessionServices::SliceBudget) {
        if (!session_.RunOneTick(false))
            return std::nullopt;
    }
    // The last tick is drawn: the picture the player goes on from.
    if (g.Tick == target_ - 1 && quitAt_ == 0 && !session_.RunOneTick(true))
        return std::nullopt;
    if (quitAt_ != 0) {
        // The game quit before its record said it would: it goes on from before that instead,
        // played again from its first tick.
        target_ = TickBeforeQuitting(script_, quitAt_);
        if (!Start())
            return std::nullopt;
    }
    if (g.Tick < target_) {
        session_.Show(now, false);
        return 0;
    }
    if (!CheckTheRest()) {
        session_.End(SessionEnd::Drifted);
        return std::nullopt;
    }
    loaded_ = true;
    loadedAt_ = session_.Milliseconds();
    session_.Show(loadedAt_, true);
    return ShownFor;
}

// What the record holds past the tick play goes on from (the quitting press, the click on Exit
// Game) is checked too, on the side: the game is put back as it was after.
bool ResumeLoad::CheckTheRest() {
    Game& g = session_.CurrentGame();
    if (g.Tick >= script_.LastTick())
        return check_->Finish(g);
    const auto kept = std::make_unique<Game>(g);
    g.Devices = replayed_.get();
    g.Surface = &unseen_;
    bool same = true;
    while (same && g.Tick < script_.LastTick() && !g.Quitting) {
        RunTick(g);
        same = check_->AfterTick(g);
    }
    same = same && check_->Finish(g);
    g = *kept;
    return same;
}

SessionEnd ResumeLoad::AfterTick(const Game& g) {
    if (!check_->AfterTick(g))
        return SessionEnd::Drifted;
    if (g.Quitting && quitAt_ == 0)
        quitAt_ = g.Tick;
    return SessionEnd::None;
}

void ResumeLoad::DrawOver(Canvas& picture, uint32_t /*now*/, bool /*freshPicture*/) {
    if (loaded_)
        return;
    const int64_t done = session_.CurrentGame().Tick;
    const int32_t percent = target_ > 0 ? static_cast<int32_t>(done * 100 / target_) : 100;
    DrawLoadProgress(picture, "Loading the saved game", percent, true);
}

std::string ResumeLoad::Summary() const {
    if (!loaded_)
        return fileName_ + ": loading cancelled at tick " +
               std::to_string(session_.CurrentGame().Tick) + " of " + std::to_string(target_);
    return fileName_ + ": played on from tick " + std::to_string(target_) + ", " +
           CheckpointsOnTheWay(check_->CheckpointsMatched());
}
