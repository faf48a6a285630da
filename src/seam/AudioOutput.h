// Where a platform plays the game's sound: the frames the portable mixer makes, 48 kHz 16-bit
// stereo, handed over one tick's worth at a time. It includes nothing of ours.
#pragma once

#include <cstdint>

constexpr int32_t AudioSampleRate = 48000;    // frames a second
constexpr int32_t AudioFramesPerTick = 1200;  // one 25 ms tick

struct StereoFrame {
    int16_t Left = 0;
    int16_t Right = 0;
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // Takes `count` frames to be played after those handed over before. Called on the game's
    // thread after each tick: it copies them and returns, never waiting for the device; frames
    // the device has no room for are dropped.
    virtual void Play(const StereoFrame* frames, int32_t count) = 0;
    // Drops whatever was handed over and not played yet, so that a pause or a mute is heard at
    // once rather than after the frames still queued.
    virtual void Silence() = 0;
};

// Plays nothing: the output where there is no device.
class NullAudioOutput final : public AudioOutput {
  public:
    void Play(const StereoFrame*, int32_t) override {}
    void Silence() override {}
};
