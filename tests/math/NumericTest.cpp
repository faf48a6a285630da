#include "math/Numeric.h"

#include <gtest/gtest.h>

#include <memory>

#include "math/Random.h"
#include "shell/Game.h"

TEST(Numeric, RoundsHalfToEven) {
    struct Case {
        double in;
        int16_t out;
    };
    const Case cases[] = {{2.5, 2},     {3.5, 4}, {-2.5, -2},       {-3.5, -4},
                          {0.49999, 0}, {5.5, 6}, {1e9, INT16_MAX}, {-1e9, INT16_MIN}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundInteger(c.in), c.out) << c.in;
}

TEST(Numeric, FloorsTowardsMinusInfinity) {
    EXPECT_EQ(FloorInteger(29.9999), 29);
    EXPECT_EQ(FloorInteger(-0.2), -1);
    EXPECT_EQ(FloorByte(-3.0), 0);
    EXPECT_EQ(FloorByte(300.0), 255);
}

TEST(Numeric, NumberTexts) {
    EXPECT_EQ(NumberText(60), "60");
    EXPECT_EQ(NumberText(-7), "-7");
    EXPECT_EQ(SignedNumberText(60), " 60");
    EXPECT_EQ(SignedNumberText(0), " 0");
    EXPECT_EQ(SignedNumberText(-7), "-7");
}

TEST(Random, FollowsTheFixedSequenceFromTheUnseededStart) {
    auto g = std::make_unique<Game>();
    EXPECT_FLOAT_EQ(NextRandom(*g), 11837123.0f / 16777216.0f);
    EXPECT_EQ(g->RandomSeed, 11837123u);
    // Every draw is exact and below 1.
    for (int i = 0; i < 100000; ++i) {
        const float r = NextRandom(*g);
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        ASSERT_EQ(r * 16777216.0f, static_cast<float>(g->RandomSeed));
    }
}
