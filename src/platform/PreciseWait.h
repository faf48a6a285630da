// Waiting for the next tick on time. The session asks for a wait of whole milliseconds of the
// host's clock: the tick is due once the clock reads that many more. A wait that ends past the
// end of that millisecond makes the tick a millisecond late, and every tick after it as well (the
// next is due 25 ms after it began), so a host aims just inside the millisecond due: most of the
// way in the window system's own wait, which an event ends early, the last stretch in a sleep
// that ends on time.
#pragma once

#include <cstdint>

// The last stretch of a wait, slept through with events left waiting: longer than the window
// systems' waits overshoot, short enough for an event's delay not to matter.
constexpr int64_t LastStretch = 2000;  // µs
// How far into the millisecond due a wait aims.
constexpr int64_t IntoTheMillisecond = 100;  // µs

// When a wait of `milliseconds` from `now` ends: `now` and the result in µs on the host's clock,
// whose whole milliseconds are what Host::Milliseconds() reads.
int64_t WaitDeadline(int64_t now, uint32_t milliseconds);

// With `left` µs to the deadline: the whole milliseconds to wait for an event before the last
// stretch, 0 once only the last stretch is left.
uint32_t EventWaitFor(int64_t left);

// Waits until `deadline` on the host's clock, `now()` in µs: for events by `waitForEvents(ms)`,
// true when one came, which ends the wait; the last stretch by `sleep(µs)`.
template <typename Clock, typename EventWait, typename Sleep>
void WaitUntil(int64_t deadline, Clock now, EventWait waitForEvents, Sleep sleep) {
    for (;;) {
        const int64_t left = deadline - now();
        if (left <= 0)
            return;
        const uint32_t forEvents = EventWaitFor(left);
        if (forEvents == 0) {
            sleep(left);
            return;
        }
        if (waitForEvents(forEvents))
            return;
    }
}
