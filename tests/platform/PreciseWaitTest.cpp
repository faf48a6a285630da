// Waiting for the next tick: a wait ends inside the millisecond due, never in the one after,
// however late the window system's own wait ends; an event ends it at once.
#include "platform/PreciseWait.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(PreciseWait, AimsEarlyInTheMillisecondDueFromAnywhereInTheOneItStartsIn) {
    for (const uint32_t milliseconds : {1u, 24u, 25u, 500u, 1000u}) {
        for (int64_t now = 7'000'000; now < 7'003'000; now += 7) {
            const int64_t deadline = WaitDeadline(now, milliseconds);
            ASSERT_EQ(deadline / 1000, now / 1000 + milliseconds) << now << " + " << milliseconds;
            ASSERT_LT(deadline % 1000, 500) << now << " + " << milliseconds;
        }
    }
}

// A clock that moves only as the waits pass: the window system's wait ends `overshoot` µs late,
// or when the event due at `eventAt` comes; the last stretch's sleep ends `sleepLate` µs late.
struct FakeWaits {
    int64_t now = 0;
    int64_t overshoot = 0;
    int64_t sleepLate = 0;
    int64_t eventAt = INT64_MAX;
    int eventWaits = 0;
    int sleeps = 0;

    void Wait(uint32_t milliseconds) {
        WaitUntil(
            WaitDeadline(now, milliseconds), [this] { return now; },
            [this](uint32_t forEvents) {
                ++eventWaits;
                const int64_t end = now + forEvents * 1000 + overshoot;
                now = end < eventAt ? end : eventAt;
                return end >= eventAt;
            },
            [this](int64_t left) {
                ++sleeps;
                now += left + sleepLate;
            });
    }
};

TEST(PreciseWait, EndsInTheMillisecondDueHoweverLateTheWindowSystemsWaitEnds) {
    for (const int64_t overshoot : {0, 300, 999, 1900}) {
        for (int64_t start = 5'000'000; start < 5'002'000; start += 37) {
            for (const uint32_t milliseconds : {1u, 3u, 24u, 500u}) {
                FakeWaits waits;
                waits.now = start;
                waits.overshoot = overshoot;
                waits.sleepLate = 150;
                waits.Wait(milliseconds);
                ASSERT_EQ(waits.now / 1000, start / 1000 + milliseconds)
                    << start << " + " << milliseconds << " ms, the window system " << overshoot
                    << " us late";
                ASSERT_EQ(waits.sleeps, 1);
            }
        }
    }
}

TEST(PreciseWait, AnEventEndsTheWaitAtOnceAndALongWaitIsTheWindowSystems) {
    FakeWaits waits;
    waits.now = 1'000'400;
    waits.eventAt = 1'010'000;
    waits.Wait(24);
    EXPECT_EQ(waits.now, 1'010'000);
    EXPECT_EQ(waits.sleeps, 0);

    // Paused, half a second: all but the last stretch waits for events.
    FakeWaits paused;
    paused.Wait(500);
    EXPECT_EQ(paused.eventWaits, 1);
    EXPECT_EQ(EventWaitFor(500'000), 498u);
}

}  // namespace
