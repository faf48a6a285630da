/*
 * Passes a tick on to the game's sound when it was seen and directly follows the last one, and
 * otherwise starts the sound anew from where the game stands.
 */
#include "app/SessionSound.h"

#include "shell/Game.h"

SessionSound::SessionSound(AudioOutput& output, const SoundSettings& settings)
    : output_(output), sound_(std::make_unique<GameSound>(settings)) {}

void SessionSound::AfterTick(const Game& g, bool seen) {
    // After tick 41 only tick 42 follows; a jump or a repeat does not.
    const bool follows = listening_ && g.Tick == lastTick_ + 1;
    listening_ = true;
    lastTick_ = g.Tick;
    if (!follows || !seen) {
        sound_->Start(g);
        return;
    }
    // Silenced, the voices play on unheard, so that the sound goes on where it stands.
    sound_->AfterTick(g, silenced_ ? static_cast<AudioOutput&>(unheard_) : output_);
}

void SessionSound::SetSilenced(bool silenced) {
    if (silenced && !silenced_)
        output_.Silence();
    silenced_ = silenced;
}

void SessionSound::ToggleMute() {
    Mixer& mixer = sound_->Mixing();
    mixer.SetMuted(!mixer.Muted());
    if (mixer.Muted())
        output_.Silence();
}
