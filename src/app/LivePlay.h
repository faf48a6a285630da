// The game played live in the window: P and Pause pause it, losing the window's focus pauses it
// too (and what was held then counts as released), one tick a frame, and the pause notice over
// the paused picture.
#pragma once

#include "app/SessionActivity.h"

class PlayerInput;

class LivePlay final : public SessionActivity {
  public:
    // Both must outlive it.
    LivePlay(SessionServices& session, PlayerInput& player) : session_(session), player_(player) {}

    void KeyPressed(uint8_t code) override;
    void FocusLost() override;
    int32_t TicksPerFrame() const override { return 1; }
    SessionEnd AfterTick(const Game& g) override;
    void DrawOver(Canvas& picture, uint32_t now, bool freshPicture) override;

  private:
    SessionServices& session_;
    PlayerInput& player_;
};
