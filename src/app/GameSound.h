// The sound of a game in play: the cues read from it after each tick, mixed into the tick's
// frames and handed to an output (a device, or a WAV file).
#pragma once

#include <array>
#include <cstdint>

#include "app/SoundCues.h"
#include "audio/Mixer.h"
#include "seam/AudioOutput.h"

struct Game;

class GameSound {
  public:
    explicit GameSound(const SoundSettings& settings);

    // Listens to `g` from where it stands.
    void Start(const Game& g);
    // The tick just run: its cues started, and its frames mixed and handed to `out`.
    void AfterTick(const Game& g, AudioOutput& out);

    Mixer& Mixing() { return mixer_; }
    const SoundCues& Cues() const { return cues_; }

  private:
    SoundCues cues_;
    Mixer mixer_;
    std::array<StereoFrame, AudioFramesPerTick> frames_{};
};
