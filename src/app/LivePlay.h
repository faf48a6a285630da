// The game played live in the window: P and Pause pause it, losing the window's focus pauses it
// too (and what was held then counts as released), one tick a frame, and the pause notice over
// the paused picture; N while paused starts a new game. Once the game is decided (the human
// player defeated, or every computer player) and the defeat's message has been read, the end
// screen takes over.
#pragma once

#include "app/SessionActivity.h"

class PlayerInput;

class LivePlay final : public SessionActivity {
  public:
    // Ticks from the game's decision to its end screen: the defeat message read.
    static constexpr int32_t EndScreenDelay = 120;

    // Both must outlive it.
    LivePlay(SessionServices& session, PlayerInput& player) : session_(session), player_(player) {}

    // Another game plays live from here on.
    void Begin() { decidedAt_ = 0; }

    void KeyPressed(uint8_t code) override;
    void FocusLost() override;
    int32_t TicksPerFrame() const override { return 1; }
    SessionEnd AfterTick(const Game& g) override;
    void DrawOver(Canvas& picture, uint32_t now, bool freshPicture) override;

  private:
    SessionServices& session_;
    PlayerInput& player_;
    int32_t decidedAt_ = 0;  // the tick the game was decided at; 0 while it is not
};
