#include "app/LivePlay.h"

#include "app/PlayerInput.h"
#include "app/RunnerOverlay.h"
#include "seam/Keys.h"
#include "shell/Game.h"

void LivePlay::KeyPressed(uint8_t code) {
    if (code == KeyP || code == KeyPause)
        session_.SetPaused(!session_.Paused());
}

void LivePlay::FocusLost() {
    // Focus coming back leaves the game paused: the player resumes it when ready.
    session_.SetPaused(true);
    player_.Interrupt();
}

SessionEnd LivePlay::AfterTick(const Game& g) {
    return g.Quitting ? SessionEnd::Quit : SessionEnd::None;
}

void LivePlay::DrawOver(Canvas& picture, uint32_t /*now*/, bool /*freshPicture*/) {
    if (session_.Paused())
        DrawPauseNotice(picture);
}
