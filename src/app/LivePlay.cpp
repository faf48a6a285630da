/*
 * Turns keys and lost focus into pause and new-game calls on the session, and after a tick watches
 * for the game's decision, whose tick decidedAt_ holds until Begin clears it.
 */
#include "app/LivePlay.h"

#include "app/EndScreen.h"
#include "app/PlayerInput.h"
#include "app/RunnerOverlay.h"
#include "seam/Keys.h"
#include "shell/Game.h"

void LivePlay::KeyPressed(uint8_t code) {
    if (code == KeyP || code == KeyPause)
        session_.SetPaused(!session_.Paused());
    else if (code == KeyN && session_.Paused())
        session_.NewGame();
}

void LivePlay::FocusLost() {
    // Focus coming back leaves the game paused: the player resumes it when ready.
    session_.SetPaused(true);
    player_.Interrupt();
}

SessionEnd LivePlay::AfterTick(const Game& g) {
    if (g.Quitting)
        return SessionEnd::Quit;
    if (decidedAt_ == 0 && OutcomeOf(g, session_.Statistics()) != GameOutcome::Undecided)
        decidedAt_ = g.Tick;
    // The wait is in game ticks, not time: decided at tick 500, this first holds at tick 620.
    if (decidedAt_ != 0 && g.Tick - decidedAt_ >= EndScreenDelay)
        session_.ShowGameOver();
    return SessionEnd::None;
}

void LivePlay::DrawOver(Canvas& picture, uint32_t /*now*/, bool /*freshPicture*/) {
    if (session_.Paused())
        DrawPauseNotice(picture);
}
