#include "math/Numeric.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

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

// The rounding everyone shares gives exactly what the library's nearest-integer rounding gives.
TEST(Numeric, RoundingMatchesTheLibraryEverywhere) {
    const double edges[] = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            1.5,
                            -1.5,
                            0.49999999999999994,
                            2.5000000000000004,
                            1e15 + 0.5,
                            4503599627370495.5,
                            4503599627370496.0,
                            -4503599627370497.0,
                            9007199254740993.0,
                            1e300,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double x : edges) {
        EXPECT_EQ(RoundHalfEven(x), std::nearbyint(x)) << x;
        EXPECT_EQ(std::signbit(RoundHalfEven(x)), std::signbit(std::nearbyint(x))) << x;
    }
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
    // Every quarter step over a range the game uses, and floats as the game passes them.
    for (int32_t q = -40000; q <= 40000; ++q) {
        const double x = q / 4.0;
        ASSERT_EQ(RoundHalfEven(x), std::nearbyint(x)) << x;
        const float f = static_cast<float>(q) * 0.3f;
        ASSERT_EQ(RoundHalfEven(f), std::nearbyint(static_cast<double>(f))) << f;
    }
}

// The library's rounding, narrowed with saturation: what every conversion to a whole number must
// give, by the quick way inside the width or the general way outside it.
template <typename T>
T Saturated(double whole) {
    if (std::isnan(whole))
        return 0;
    if (whole <= std::numeric_limits<T>::min())
        return std::numeric_limits<T>::min();
    if (whole >= std::numeric_limits<T>::max())
        return std::numeric_limits<T>::max();
    return static_cast<T>(whole);
}

TEST(Numeric, WholeNumbersMatchTheLibraryAtTheEdgesOfEachWidth) {
    std::vector<double> xs = {0.0,
                              -0.0,
                              0.5,
                              -0.5,
                              1.5,
                              -1.5,
                              2.5,
                              0.49999999999999994,
                              std::numeric_limits<double>::denorm_min(),
                              1e300,
                              -1e300,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    // Around each bound of each width, in half steps and by the smallest steps.
    for (const double bound : {0.0, 255.0, -32768.0, 32767.0, -2147483648.0, 2147483647.0}) {
        for (int32_t half = -4; half <= 4; ++half)
            xs.push_back(bound + half / 2.0);
        double below = bound, above = bound;
        for (int32_t i = 0; i < 3; ++i) {
            below = std::nextafter(below, -1e300);
            above = std::nextafter(above, 1e300);
            xs.push_back(below);
            xs.push_back(above);
            xs.push_back(below + 0.5);
            xs.push_back(above - 0.5);
        }
    }
    for (int32_t q = -140000; q <= 140000; ++q)
        xs.push_back(q / 4.0);
    for (const double x : xs) {
        const double nearest = std::nearbyint(x), down = std::floor(x);
        ASSERT_EQ(RoundInteger(x), Saturated<int16_t>(nearest)) << x;
        ASSERT_EQ(RoundLong(x), Saturated<int32_t>(nearest)) << x;
        ASSERT_EQ(RoundByte(x), Saturated<uint8_t>(nearest)) << x;
        ASSERT_EQ(FloorInteger(x), Saturated<int16_t>(down)) << x;
        ASSERT_EQ(FloorLong(x), Saturated<int32_t>(down)) << x;
        ASSERT_EQ(FloorByte(x), Saturated<uint8_t>(down)) << x;
    }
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

TEST(Numeric, FloatTextsAreTheShortestDigitsWithoutAnExponent) {
    struct Case {
        float x;
        const char* plain;
    };
    const Case cases[] = {
        {100000.0f, "100000"},
        {99992.0f, "99992"},
        {200000.0f, "200000"},
        {1000000.0f, "1000000"},
        {80.0f, "80"},
        {12.5f, "12.5"},
        {0.0f, "0"},
        {0.1f, "0.1"},  // not 0.100000001: the shortest text that reads back the same
        {1.5e-7f, "0.00000015"},
        {-7.25f, "-7.25"},
        {123456792.0f, "123456792"},
        {1e30f, "1000000015047466219876688855040"},  // the exact whole number
        // The longest texts a float has: they fit the room given for them.
        {-FLT_MAX, "-340282346638528859811704183484516925440"},
        {-FLT_TRUE_MIN, "-0.000000000000000000000000000000000000000000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        char text[FloatTextCapacity];
        EXPECT_EQ(std::string(text, WriteNumberText(text, c.x)), c.plain);
        const std::string signPlace = c.x < 0 ? c.plain : std::string(" ") + c.plain;
        EXPECT_EQ(std::string(text, WriteSignedNumberText(text, c.x)), signPlace);
    }
    char text[FloatTextCapacity];
    EXPECT_EQ(std::string(text, WriteSignedNumberText(text, FLT_TRUE_MIN)),
              " 0.000000000000000000000000000000000000000000001");
}

// The texts are written by the C library's exact conversions, the same on every platform; the
// C++ library's shortest fixed conversion, where it has one, is the reference. Around a power
// of two the next number down is nearer than the next up, so the shortest text may lie on the
// far side of the rounded one: every power of two and its neighbours are tried, with whole
// numbers and a spread of others.
TEST(Numeric, FloatTextsAgreeWithTheShortestFixedConversion) {
    auto check = [](float x) {
        char expected[FloatTextCapacity];
        const char* end =
            std::to_chars(expected, expected + sizeof expected, x, std::chars_format::fixed).ptr;
        char text[FloatTextCapacity];
        ASSERT_EQ(std::string(text, WriteNumberText(text, x)),
                  std::string(static_cast<const char*>(expected), end))
            << std::hexfloat << x;
    };
    for (int exponent = -149; exponent <= 127; ++exponent) {
        const float power = std::ldexp(1.0f, exponent);
        for (float x : {power, std::nextafter(power, 0.0f), std::nextafter(power, FLT_MAX)}) {
            check(x);
            check(-x);
        }
    }
    for (float x = 0; x < 20000; x += 0.25f)
        check(x);
    uint32_t bits = 12345;
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float x;
        std::memcpy(&x, &bits, sizeof x);
        if (std::isfinite(x))
            check(x);
    }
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
