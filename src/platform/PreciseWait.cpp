/*
 * Aims a wait just inside its millisecond: 5700 µs plus 25 ms gives 30100.
 */
#include "platform/PreciseWait.h"

int64_t WaitDeadline(int64_t now, uint32_t milliseconds) {
    return (now / 1000 + milliseconds) * 1000 + IntoTheMillisecond;
}

uint32_t EventWaitFor(int64_t left) {
    // With 5500 µs left this gives 3 ms; below 3000 it gives 0.
    return left > LastStretch ? static_cast<uint32_t>((left - LastStretch) / 1000) : 0;
}
