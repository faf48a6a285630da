/*
 * Streams 16-bit stereo frames into a WAV file whose length is not known until the end. Create
 * writes a heading for zero frames, Play appends samples and counts them, and Close goes back to
 * write the heading again with the real count. A failure sticks in failed_: later Play calls do
 * nothing and Close returns false.
 */
#include "app/WaveFile.h"

#include <algorithm>

#include "app/FileNames.h"

namespace {

// Low byte first, as RIFF wants, on any machine. Bits above 16 are dropped, which Put32 relies on.
void Put16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
    Put16(at, value);
    Put16(at + 2, value >> 16);
}

// The RIFF heading of a 16-bit stereo PCM file of `frames` frames.
std::array<uint8_t, WaveFile::HeaderBytes> Heading(int64_t frames) {
    std::array<uint8_t, WaveFile::HeaderBytes> h{};
    const uint32_t data = static_cast<uint32_t>(frames * WaveFile::BytesPerFrame);
    const uint8_t tags[][4] = {
        {'R', 'I', 'F', 'F'}, {'W', 'A', 'V', 'E'}, {'f', 'm', 't', ' '}, {'d', 'a', 't', 'a'}};
    for (int32_t i = 0; i < 4; ++i) {
        h[0 + i] = tags[0][i];
        h[8 + i] = tags[1][i];
        h[12 + i] = tags[2][i];
        h[36 + i] = tags[3][i];
    }
    // The RIFF length leaves out its own tag and length field, 8 bytes.
    Put32(&h[4], data + WaveFile::HeaderBytes - 8);
    Put32(&h[16], 16);  // the format chunk's length
    Put16(&h[20], 1);   // PCM
    Put16(&h[22], 2);   // channels
    Put32(&h[24], AudioSampleRate);
    Put32(&h[28], AudioSampleRate * WaveFile::BytesPerFrame);
    Put16(&h[32], WaveFile::BytesPerFrame);
    Put16(&h[34], 16);  // bits per sample
    Put32(&h[40], data);
    return h;
}

}  // namespace

// Only closes the handle; the frame count reaches the heading through Close alone.
WaveFile::~WaveFile() {
    if (file_ != nullptr)
        std::fclose(file_);
}

bool WaveFile::Create(const std::string& name) {
    file_ = OpenFile(name, "wb");
    if (file_ == nullptr)
        return false;
    const auto heading = Heading(0);
    failed_ = std::fwrite(heading.data(), 1, heading.size(), file_) != heading.size();
    return !failed_;
}

void WaveFile::Play(const StereoFrame* frames, int32_t count) {
    if (file_ == nullptr || failed_)
        return;
    while (count > 0) {
        // Long runs are written in several passes. As count is above 0 here, n falls to 0 once
        // frames_ reaches MaxFrames.
        const int32_t n = static_cast<int32_t>(
            std::min<int64_t>({count, AudioFramesPerTick, MaxFrames - frames_}));
        if (n <= 0) {
            failed_ = true;  // longer than a WAV file can tell
            return;
        }
        for (int32_t i = 0; i < n; ++i) {
            // The cast keeps the two's complement bits: -2 becomes 0xFFFE, stored as FE FF.
            Put16(&bytes_[BytesPerFrame * i], static_cast<uint16_t>(frames[i].Left));
            Put16(&bytes_[BytesPerFrame * i + 2], static_cast<uint16_t>(frames[i].Right));
        }
        const size_t size = static_cast<size_t>(n) * BytesPerFrame;
        if (std::fwrite(bytes_.data(), 1, size, file_) != size) {
            failed_ = true;
            return;
        }
        frames_ += n;
        frames += n;
        count -= n;
    }
}

bool WaveFile::Close() {
    if (file_ == nullptr)
        return false;
    bool ok = !failed_;
    if (ok) {
        // The heading has a fixed size, so it exactly covers the first one and leaves the samples
        // alone.
        const auto heading = Heading(frames_);
        ok = std::fflush(file_) == 0 && std::fseek(file_, 0, SEEK_SET) == 0 &&
             std::fwrite(heading.data(), 1, heading.size(), file_) == heading.size();
    }
    // fclose comes first in the condition so that the file is closed even after a failure.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}
