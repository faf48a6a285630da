// A queue of stereo frames between two threads: the game's, which puts each tick's frames in,
// and a sound device's, which takes them out as it plays. Neither ever waits for the other: each
// moves only its own index, a full queue drops what does not fit, and a flush the game asks for
// is done by the device's side the next time it takes frames.
#pragma once

#include <atomic>
#include <cstdint>

#include "seam/AudioOutput.h"

template <uint32_t Capacity>
class FrameRing {
    static_assert((Capacity & (Capacity - 1)) == 0, "the indices wrap at a power of two");

  public:
    // The game's side: puts as many of `count` frames as there is room for, below `most` in the
    // queue; returns how many.
    int32_t Put(const StereoFrame* frames, int32_t count, uint32_t most = Capacity) {
        const uint32_t written = written_.load(std::memory_order_relaxed);
        const uint32_t queued = written - read_.load(std::memory_order_acquire);
        const uint32_t room = most > queued ? most - queued : 0;
        const uint32_t n = count < 0 ? 0 : (static_cast<uint32_t>(count) < room ? count : room);
        for (uint32_t i = 0; i < n; ++i)
            frames_[(written + i) & (Capacity - 1)] = frames[i];
        written_.store(written + n, std::memory_order_release);
        return static_cast<int32_t>(n);
    }
    // The game's side: what is queued is to be dropped.
    void Flush() { flush_.store(true, std::memory_order_release); }

    // The device's side: takes up to `count` frames into `out`; returns how many.
    int32_t Take(StereoFrame* out, int32_t count) {
        uint32_t read = read_.load(std::memory_order_relaxed);
        const uint32_t written = written_.load(std::memory_order_acquire);
        if (flush_.exchange(false, std::memory_order_acq_rel))
            read = written;
        const uint32_t queued = written - read;
        const uint32_t n = count < 0 ? 0 : (static_cast<uint32_t>(count) < queued ? count : queued);
        for (uint32_t i = 0; i < n; ++i)
            out[i] = frames_[(read + i) & (Capacity - 1)];
        read_.store(read + n, std::memory_order_release);
        return static_cast<int32_t>(n);
    }
    // Frames queued, as either side sees it now.
    uint32_t Queued() const {
        return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
    }

  private:
    StereoFrame frames_[Capacity] = {};
    std::atomic<uint32_t> written_{0};
    std::atomic<uint32_t> read_{0};
    std::atomic<bool> flush_{false};
};
