// The sound of a headless run written as a WAV file: 48 kHz, 16-bit stereo PCM, the frames of
// one tick after another. The lengths in its heading are filled in when it is closed.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "seam/AudioOutput.h"

class WaveFile final : public AudioOutput {
  public:
    static constexpr int32_t HeaderBytes = 44;
    static constexpr int32_t BytesPerFrame = 4;
    // The most frames the heading's 32-bit lengths can count.
    static constexpr int64_t MaxFrames = (int64_t{0xFFFFFFFF} - HeaderBytes) / BytesPerFrame;

    WaveFile() = default;
    ~WaveFile() override;
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;

    // Creates the file (replacing one of that name) with a heading for no frames yet.
    bool Create(const std::string& name);
    void Play(const StereoFrame* frames, int32_t count) override;
    void Silence() override {}
    // Writes the lengths into the heading and closes the file; false when anything could not
    // be written.
    bool Close();
    int64_t Frames() const { return frames_; }

  private:
    std::FILE* file_ = nullptr;
    int64_t frames_ = 0;
    bool failed_ = false;
    std::array<uint8_t, AudioFramesPerTick * BytesPerFrame> bytes_{};
};
