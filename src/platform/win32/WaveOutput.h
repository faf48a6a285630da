// The sound device on Windows through winmm's waveOut: each tick's frames are copied into one of
// a few buffers that the system plays one after the other; the game's thread never waits.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "seam/AudioOutput.h"

struct HWAVEOUT__;

class WaveOutput final : public AudioOutput {
  public:
    static constexpr int32_t Buffers = 6;  // ticks of sound that may be queued

    // The default device, playing 48 kHz 16-bit stereo; null, with the reason in `error`, when
    // there is none or it cannot be opened.
    static std::unique_ptr<WaveOutput> Open(std::string& error);
    ~WaveOutput() override;
    WaveOutput(const WaveOutput&) = delete;
    WaveOutput& operator=(const WaveOutput&) = delete;

    // A tick's frames take a buffer the device is done with; with none free, they are dropped.
    void Play(const StereoFrame* frames, int32_t count) override;
    void Silence() override;

  private:
    struct Buffer;
    WaveOutput();

    HWAVEOUT__* device_ = nullptr;
    std::unique_ptr<std::array<Buffer, Buffers>> buffers_;
};
