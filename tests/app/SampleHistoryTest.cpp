#include "app/SampleHistory.h"

#include <gtest/gtest.h>

namespace {

// However long it goes on, the history fits: a full buffer keeps every other sample and
// samples half as often, each sample still the one taken at its own tick.
TEST(SampleHistory, ThinsOutAsItGrows) {
    constexpr int32_t Capacity = 8, Every = 40, Start = 3, Full = Capacity * Every;
    struct Row {
        int32_t ticks;  // after the start
        int32_t every, count;
    };
    const Row rows[] = {
        {0, 40, 1},
        {100, 40, 3},
        {Full - 1, 40, Capacity},
        {Full, 80, Capacity / 2 + 1},
        {2 * Full - 1, 80, Capacity},
        {4 * Full + 7, 320, Capacity / 2 + 1},
    };
    for (const Row& r : rows) {
        SampleHistory<int32_t, Capacity> history;
        history.Reset(Start, Every);
        for (int32_t tick = Start; tick <= Start + r.ticks; ++tick) {
            if (history.Due(tick))
                history.Add(tick);
        }
        EXPECT_EQ(history.Every(), r.every) << r.ticks;
        ASSERT_EQ(history.Count(), r.count) << r.ticks;
        for (int32_t n = 0; n < r.count; ++n) {
            EXPECT_EQ(history.TickOf(n), Start + n * r.every) << r.ticks << " " << n;
            EXPECT_EQ(history[n], history.TickOf(n)) << r.ticks << " " << n;
        }
        // The next sample is due a full spacing after the last.
        const int32_t next = history.TickOf(r.count);
        EXPECT_FALSE(history.Due(next - 1)) << r.ticks;
        EXPECT_TRUE(history.Due(next)) << r.ticks;
    }
}

}  // namespace
