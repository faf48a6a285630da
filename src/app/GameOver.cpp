/*
 * Turns keys, loss of focus and drawing after a game's end into requests to the session, keeping
 * only hidden_ for itself. That flag and the hold on the player's input change together: input is
 * held exactly while the summary shows. Begin has to run first, since construction alone holds
 * nothing.
 */
#include "app/GameOver.h"

#include "app/EndScreen.h"
#include "app/PlayerInput.h"
#include "app/RunnerOverlay.h"
#include "seam/Keys.h"
#include "shell/Game.h"

namespace {

constexpr const char* Keys =
    "N  new game      R  watch this game again      Space  hide      Esc  quit";
constexpr const char* KeysUnrecorded = "N  new game      Space  hide      Esc  quit";

}  // namespace

void GameOver::Begin() {
    hidden_ = false;
    session_.HoldPlayerInput(true);
}

void GameOver::KeyPressed(uint8_t code) {
    if (code == KeyP || code == KeyPause) {
        session_.SetPaused(!session_.Paused());
    } else if (code == KeyN) {
        session_.NewGame();
    } else if (code == KeyR) {
        // DrawOver asks the same question to choose its line of keys, so R is offered only when it
        // works.
        if (session_.CanWatchThisGame())
            session_.WatchThisGame();
    } else if (code == KeyEscape) {
        session_.End(SessionEnd::Left);
    } else if (code == KeySpace) {
        // Hidden, the field is the player's to look around, and to play on after a victory.
        hidden_ = !hidden_;
        session_.HoldPlayerInput(!hidden_);
        session_.Redraw();
    }
}

void GameOver::FocusLost() {
    // Set, not toggled, so a game already paused stays paused.
    session_.SetPaused(true);
    player_.Interrupt();
}

SessionEnd GameOver::AfterTick(const Game& g) {
    return g.Quitting ? SessionEnd::Quit : SessionEnd::None;
}

void GameOver::DrawOver(Canvas& picture, uint32_t /*now*/, bool /*freshPicture*/) {
    if (hidden_)
        DrawKeyHint(picture, "Space  the summary again");
    else
        DrawEndScreen(picture, session_.CurrentGame(), session_.Statistics(),
                      session_.CanWatchThisGame() ? Keys : KeysUnrecorded);
    // Drawn last, to lie over the summary or the hint.
    if (session_.Paused())
        DrawPauseNotice(picture);
}
