// The sound of the game in the window: every tick shown is heard, mixed and handed to the
// platform's output. M mutes and unmutes it; a pause, or a window without the focus, is silent.
// Ticks run unseen (a seek, a replay faster than life) pass unheard, and a game picked up anew
// (a replay started again) is listened to from where it stands.
#pragma once

#include <cstdint>
#include <memory>

#include "app/GameSound.h"
#include "app/SessionActivity.h"
#include "seam/AudioOutput.h"

class SessionSound final : public TickListener {
  public:
    // `output` must outlive it.
    SessionSound(AudioOutput& output, const SoundSettings& settings);

    void AfterTick(const Game& g, bool seen) override;
    // Silenced, nothing more reaches the output, and what it had not played yet is dropped.
    void SetSilenced(bool silenced);
    void ToggleMute();
    bool Muted() const { return sound_->Mixing().Muted(); }
    const GameSound& Sound() const { return *sound_; }

  private:
    AudioOutput& output_;
    std::unique_ptr<GameSound> sound_;
    NullAudioOutput unheard_;
    bool silenced_ = false;
    bool listening_ = false;  // a tick has been heard, and lastTick_ is its number
    int32_t lastTick_ = 0;
};
