// The end of a game in the window: the end screen over the field while the game goes on (the
// computer players fight on, the game reads nothing of the player's). N starts a new game, R
// watches this game again from its first tick, Escape quits, and Space hides the screen to watch
// the field (the player's keyboard and mouse reach the game again) or shows it again. P and
// Pause pause, as losing the window's focus does.
#pragma once

#include "app/SessionActivity.h"

class PlayerInput;

class GameOver final : public SessionActivity {
  public:
    // Both must outlive it.
    GameOver(SessionServices& session, PlayerInput& player) : session_(session), player_(player) {}

    // The screen comes up over the game as it stands.
    void Begin();
    bool Hidden() const { return hidden_; }

    void KeyPressed(uint8_t code) override;
    void FocusLost() override;
    int32_t TicksPerFrame() const override { return 1; }
    SessionEnd AfterTick(const Game& g) override;
    void DrawOver(Canvas& picture, uint32_t now, bool freshPicture) override;

  private:
    SessionServices& session_;
    PlayerInput& player_;
    bool hidden_ = false;
};
