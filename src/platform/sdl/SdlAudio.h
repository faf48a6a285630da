// The sound device through SDL2's audio: SDL's audio thread calls back for frames and takes
// them from a queue that the game's thread fills after each tick, neither waiting on the other.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "audio/FrameRing.h"
#include "seam/AudioOutput.h"

class SdlAudio final : public AudioOutput {
  public:
    static constexpr uint32_t QueueFrames = 8192;
    static constexpr uint32_t MostQueued = 4 * AudioFramesPerTick;  // the furthest play lags
    static constexpr uint32_t StartAfter = 2 * AudioFramesPerTick;  // queued before it plays

    // The default device, playing 48 kHz 16-bit stereo; null, with the reason in `error`, when
    // there is none or it cannot be opened.
    static std::unique_ptr<SdlAudio> Open(std::string& error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Play(const StereoFrame* frames, int32_t count) override;
    void Silence() override;

  private:
    SdlAudio() = default;
    static void Fill(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    FrameRing<QueueFrames> queue_;
    bool playing_ = false;  // the device's thread's own: false until enough is queued again
};
