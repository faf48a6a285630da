/*
 * Checks the per-tick counters and pulsers by stepping a fresh Game and comparing the values after
 * each update. UpdateCounters moves the tick count and the spin angles, and UpdatePulsers moves
 * the pulser values; the tests drive them separately. InitCounters sets the starting values, so it
 * comes before the updates wherever exact sequences are expected.
 */
#include "shell/Counters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "shell/Game.h"

TEST(Counters, TickCountWrapsAtAThousand) {
    auto g = std::make_unique<Game>();
    InitCounters(*g);
    std::vector<int> hundredth;
    for (int tick = 1; tick <= 2000; ++tick) {
        UpdateCounters(*g);
        // The first update gives 1, and the 1000th gives 0, not 1000.
        ASSERT_EQ(g->TickCount, tick % 1000);
        if (g->TickCount % 100 == 0)
            hundredth.push_back(tick);
    }
    // First true on the 100th tick, then every 100 ticks: ten times per 1000 ticks.
    ASSERT_EQ(hundredth.size(), 20u);
    EXPECT_EQ(hundredth.front(), 100);
    // Tick 1000 is among the hundreds because its count of 0 also divides by 100.
    EXPECT_EQ(hundredth[9], 1000);
}

TEST(Counters, SpinAnglesStayWithinOneTurn) {
    auto g = std::make_unique<Game>();
    g->SpinAngle12 = 354;
    g->SpinAngle5 = 355;
    UpdateCounters(*g);
    // 354 + 12 = 366, which wraps to 6, while 355 + 5 lands exactly on 360 and must read 0.
    EXPECT_EQ(g->SpinAngle12, 6);
    EXPECT_EQ(g->SpinAngle5, 0);
    UpdateCounters(*g);
    EXPECT_EQ(g->SpinAngle12, 18);
    EXPECT_EQ(g->SpinAngle5, 5);
}

TEST(Pulsers, FirstPulserRisesPastItsBoundThenFalls) {
    auto g = std::make_unique<Game>();
    InitCounters(*g);
    // Steps of 15, up to 245 and down to 110. Each extreme appears once before the value turns.
    const int expected[] = {140, 155, 170, 185, 200, 215, 230, 245, 230, 215,
                            200, 185, 170, 155, 140, 125, 110, 125, 140, 155};
    for (int value : expected) {
        UpdatePulsers(*g);
        EXPECT_EQ(g->Pulsers[0].Value, value);
    }
}

TEST(Pulsers, EachSwingsBetweenItsTurningValues) {
    auto g = std::make_unique<Game>();
    InitCounters(*g);
    struct Swing {
        int lowest, highest, period;
    };
    // A period is two crossings: 2 * (245 - 110) / 15 = 18 ticks. The other two fit steps of 8 and
    // 3.
    const Swing swings[] = {{110, 245, 18}, {92, 252, 40}, {157, 241, 56}};
    std::vector<int> values[3];
    // 400 ticks cover seven full periods of the slowest pulser, so each one reaches both extremes.
    for (int tick = 0; tick < 400; ++tick) {
        UpdatePulsers(*g);
        for (int i = 0; i < 3; ++i)
            values[i].push_back(g->Pulsers[i].Value);
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::vector<int>& v = values[i];
        EXPECT_EQ(*std::min_element(v.begin(), v.end()), swings[i].lowest);
        EXPECT_EQ(*std::max_element(v.begin(), v.end()), swings[i].highest);
        // After the first swing the pattern repeats.
        for (size_t t = 100; t + swings[i].period < v.size(); ++t)
            ASSERT_EQ(v[t], v[t + swings[i].period]);
        // It turns right at the extremes: one step up, one step back down.
        const auto top = std::find(v.begin(), v.end(), swings[i].highest);
        // The neighbours on both sides are read next, so the extreme must not be the first or last
        // value.
        ASSERT_TRUE(top != v.begin() && top + 1 != v.end());
        EXPECT_LT(*(top + 1), *top);
        EXPECT_EQ(*(top - 1), *(top + 1));
        const auto bottom = std::find(v.begin(), v.end(), swings[i].lowest);
        ASSERT_TRUE(bottom != v.begin() && bottom + 1 != v.end());
        EXPECT_GT(*(bottom + 1), *bottom);
        EXPECT_EQ(*(bottom - 1), *(bottom + 1));
    }
}
