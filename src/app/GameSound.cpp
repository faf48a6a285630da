/*
 * Carries a game's sound from state to output once a tick: cues start in the mixer before it
 * mixes, so they sound in that tick's own frames.
 */
#include "app/GameSound.h"

#include "shell/Game.h"

GameSound::GameSound(const SoundSettings& settings) {
    mixer_.SetVolume(settings.Volume);
    mixer_.SetMuted(settings.Muted);
}

void GameSound::Start(const Game& g) {
    cues_.Start(g);
}

void GameSound::AfterTick(const Game& g, AudioOutput& out) {
    cues_.AfterTick(g);
    for (int32_t i = 0; i < cues_.EventCount(); ++i)
        mixer_.Start(cues_.Events()[i]);
    mixer_.Mix(frames_.data(), AudioFramesPerTick);
    out.Play(frames_.data(), AudioFramesPerTick);
}
