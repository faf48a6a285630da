/*
 * Checks the arithmetic on 0x00BBGGRR colours. MixColour weights the first colour by the factor
 * and the second by the remainder, channel by channel.
 */
#include <gtest/gtest.h>

#include "render/GraphicWorks.h"

TEST(MixColour, BlendsEachChannelRoundingToNearest) {
    struct Case {
        int32_t a, b;
        float t;
        int32_t mixed;
    };
    // In the second case 0x2A is 42, and 42 x 0.33 = 13.86 rounds to 14, 0x0E.
    const Case cases[] = {
        {0x40C040, 0x0000C0, 0.5f, 0x206080},
        {0x2A4011, 0x000000, 0.33f, 0x0E1506},
        {0x0000FF, 0x2A4011, 0.14f, 0x243732},
        {0x123456, 0xABCDEF, 1.0f, 0x123456},
        {0x123456, 0xABCDEF, 0.0f, 0xABCDEF},
        // 0.5 x 1 = 0.5 and 0.5 x 3 = 1.5: ties go to the even neighbour.
        {0x010301, 0x000000, 0.5f, 0x000200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MixColour(c.a, c.b, c.t), c.mixed) << std::hex << c.a << " " << c.b << " " << c.t;
}

TEST(MixColour, FactorBeyondOneSaturatesEachChannel) {
    // 0x80 x 3 = 384 stops at 255.
    EXPECT_EQ(MixColour(0xFF80FF, 0x000000, 3.0f), 0xFFFFFF);
    // The second colour's weight is 1 - 3 = -2, so its channels stop at 0.
    EXPECT_EQ(MixColour(0x000000, 0x804080, 3.0f), 0x000000);
}

TEST(SplitColour, GivesBlueGreenRed) {
    uint8_t blue = 0, green = 0, red = 0;
    SplitColour(0x123456, blue, green, red);
    EXPECT_EQ(blue, 0x12);
    EXPECT_EQ(green, 0x34);
    EXPECT_EQ(red, 0x56);
}

TEST(SwapRedBlue, ExchangesTheOuterBytes) {
    EXPECT_EQ(SwapRedBlue(0x0000FF), 0xFF0000);
    EXPECT_EQ(SwapRedBlue(0x123456), 0x563412);
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0x2A4011)), 0x2A4011);
}
