// Samples taken at a steady spacing of ticks into a buffer of fixed size, so that nothing is
// allocated however long they go on: a full buffer keeps every other sample, and the spacing
// doubles from then on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

template <typename Sample, int32_t Capacity>
class SampleHistory {
    static_assert(Capacity >= 2 && Capacity % 2 == 0, "thinning halves the buffer");

  public:
    // Empties the history; the first sample is due at `startTick`, then every `every` ticks.
    void Reset(int32_t startTick, int32_t every) {
        startTick_ = startTick;
        every_ = every;
        count_ = 0;
    }
    // Whether a sample is due at `tick` (or was due and not yet taken).
    bool Due(int32_t tick) const { return tick - startTick_ >= count_ * every_; }
    // Takes the due sample.
    void Add(const Sample& sample) {
        if (count_ == Capacity) {
            for (int32_t n = 0; n < Capacity / 2; ++n)
                samples_[static_cast<size_t>(n)] = samples_[static_cast<size_t>(2 * n)];
            count_ = Capacity / 2;
            every_ *= 2;
        }
        samples_[static_cast<size_t>(count_++)] = sample;
    }

    int32_t Count() const { return count_; }
    int32_t Every() const { return every_; }
    int32_t TickOf(int32_t n) const { return startTick_ + n * every_; }
    const Sample& operator[](int32_t n) const { return samples_[static_cast<size_t>(n)]; }

  private:
    int32_t startTick_ = 0;
    int32_t every_ = 1;
    int32_t count_ = 0;
    std::array<Sample, Capacity> samples_{};
};
