// The queue between the game's thread and a sound device's: frames come out in the order they
// went in, what does not fit is dropped, a flush drops what waits, and two threads at once lose
// nothing and mix nothing up.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "audio/FrameRing.h"

namespace {

// Numbers the frames from `from` up, left the number and right its negative, so that a lost,
// swapped or half-written frame shows. Past 32767 the number wraps to 16 bits: 40000 gives left
// -25536 and right 25536, so a reader has to compare through the same casts.
std::vector<StereoFrame> Numbered(int32_t from, int32_t count) {
    std::vector<StereoFrame> frames(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        frames[i].Left = static_cast<int16_t>(from + i);
        frames[i].Right = static_cast<int16_t>(-(from + i));
    }
    return frames;
}

TEST(FrameRing, FramesComeOutInOrderAndWhatDoesNotFitIsDropped) {
    auto ring = std::make_unique<FrameRing<16>>();
    EXPECT_EQ(ring->Put(Numbered(0, 10).data(), 10), 10);
    // Ten of the 16 places are taken, so 10 to 15 go in and 16 to 19 are dropped. The return value
    // is how a caller learns of it.
    EXPECT_EQ(ring->Put(Numbered(10, 10).data(), 10), 6) << "room for 16";
    EXPECT_EQ(ring->Queued(), 16u);
    StereoFrame out[32];
    EXPECT_EQ(ring->Take(out, 4), 4);
    // Twelve frames wait after the take. The ring has four places free, but the limit of 14 lets
    // in two: 100 and 101.
    EXPECT_EQ(ring->Put(Numbered(100, 8).data(), 8, 14), 2) << "held to 14 queued";
    EXPECT_EQ(ring->Take(out, 32), 14);
    const int16_t expected[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 100, 101};
    for (int32_t i = 0; i < 14; ++i) {
        EXPECT_EQ(out[i].Left, expected[i]) << i;
        EXPECT_EQ(out[i].Right, -expected[i]) << i;
    }
    EXPECT_EQ(ring->Take(out, 32), 0);
}

TEST(FrameRing, AFlushDropsWhatWaitsAtTheNextTake) {
    auto ring = std::make_unique<FrameRing<16>>();
    ring->Put(Numbered(0, 12).data(), 12);
    ring->Flush();
    StereoFrame out[16];
    EXPECT_EQ(ring->Take(out, 16), 0);
    ring->Put(Numbered(50, 3).data(), 3);
    // Frames put after the flush has been carried out are kept: the flush does not linger.
    EXPECT_EQ(ring->Take(out, 16), 3);
    EXPECT_EQ(out[0].Left, 50);
}

TEST(FrameRing, TwoThreadsLoseNothingAndMixNothingUp) {
    constexpr int32_t Total = 200000;
    auto ring = std::make_unique<FrameRing<1024>>();
    std::atomic<bool> wrong{false};
    std::thread device([&] {
        // 97 divides neither the 1024 places nor the writer's 300, so takes keep straddling the
        // ring's end at changing offsets.
        StereoFrame out[97];
        int32_t next = 0;
        while (next < Total) {
            const int32_t n = ring->Take(out, 97);
            for (int32_t i = 0; i < n; ++i, ++next)
                if (out[i].Left != static_cast<int16_t>(next) ||
                    out[i].Right != static_cast<int16_t>(-next))
                    wrong = true;
            if (n == 0)
                std::this_thread::yield();
        }
    });
    for (int32_t put = 0; put < Total;) {
        const std::vector<StereoFrame> frames = Numbered(put, std::min(300, Total - put));
        // Moves on by what was accepted; refused frames are made again from the same number. So
        // nothing is lost though a full ring drops what does not fit.
        put += ring->Put(frames.data(), static_cast<int32_t>(frames.size()));
        std::this_thread::yield();
    }
    device.join();
    EXPECT_FALSE(wrong);
    EXPECT_EQ(ring->Queued(), 0u);
}

}  // namespace
