// How large the window starts and how the picture fills it: the display's own scale, or the
// whole factor asked for, lowered to the largest that fits with a note; and the picture at the
// largest scale that fits any window, whole or not, in the middle.
#include "platform/WindowScale.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowScale, StartsAtTheDisplaysScaleOrTheFactorAskedForLoweredToFit) {
    struct Case {
        const char* what;
        int32_t asked;
        float display;
        int32_t roomWidth, roomHeight;
        float scale;
        bool lowered;
    };
    const Case cases[] = {
        {"asked, fits", 2, 1, 2544, 1536, 2, false},
        {"asked, too large: the largest whole factor that fits", 3, 1, 2544, 1536, 2, true},
        {"asked 2 on 1280 x 1024", 2, 1, 1264, 960, 1, true},
        {"asked 2 on 1920 x 1080", 2, 1, 1904, 1016, 1, true},
        {"asked 1 on a screen smaller still", 1, 1, 700, 500, 1, false},
        {"asked 2 on a screen smaller still: never below 1", 2, 1, 700, 500, 1, true},
        {"asked, whatever the display's scale", 1, 2, 3824, 2096, 1, false},
        {"the display's 200 %", 0, 2, 3824, 2096, 2, false},
        {"the display's 150 %", 0, 1.5f, 1904, 1016, 1.5f, false},
        {"the display's 200 % on 1920 x 1080: as large as fits", 0, 2, 1904, 1016, 1016.0f / 600,
         false},
        {"an ordinary display", 0, 1, 1264, 960, 1, false},
        {"a display below 96 dots an inch", 0, 0.9f, 1264, 960, 1, false},
    };
    for (const Case& c : cases) {
        const StartScale start = ChooseStartScale(c.asked, c.display, c.roomWidth, c.roomHeight);
        EXPECT_FLOAT_EQ(start.Scale, c.scale) << c.what;
        EXPECT_EQ(start.Lowered, c.lowered) << c.what;
    }
    EXPECT_EQ(LoweredScaleNote(2, ChooseStartScale(2, 1, 1264, 960), 1280, 1024),
              "--scale 2 does not fit the screen of 1280 x 1024: the window starts at 1x");
}

TEST(WindowScale, TheDisplaysScaleIsItsDotsAnInchOver96InQuartersWhereTheyAreSane) {
    struct Case {
        float dpi, scale;
    };
    // The settings of a desktop; a screen as measured, which an ordinary one is not stretched
    // for by 4 or 15 %, and a laptop's 14 inches of 1920 x 1080; between two quarters, the lower;
    // below the ordinary, never made smaller; unknown, or not to be believed.
    const Case cases[] = {
        {96, 1},  {120, 1.25f}, {144, 1.5f}, {168, 1.75f}, {192, 2},
        {288, 3}, {100, 1},     {110, 1},    {157, 1.5f},  {143, 1.25f},
        {72, 1},  {0, 1},       {-1, 1},     {10, 1},      {5000, 1},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DisplayScaleOfDpi(c.dpi), c.scale) << c.dpi;
}

TEST(WindowScale, ThePictureFillsAnyWindowAtTheLargestScaleThatFitsInTheMiddle) {
    struct Case {
        int32_t width, height;
        PicturePlace place;
    };
    const Case cases[] = {
        {800, 600, {0, 0, 800, 600}},       {1600, 1200, {0, 0, 1600, 1200}},
        {1920, 1080, {240, 0, 1440, 1080}},  // 1.8, bars left and right
        {1280, 1024, {0, 32, 1280, 960}},    // 1.6, bars above and below
        {1024, 768, {0, 0, 1024, 768}},      // 1.28, no bars
        {3840, 2160, {480, 0, 2880, 2160}},  // 3.6
        {1000, 600, {100, 0, 800, 600}},     // whole height
        {801, 601, {0, 0, 801, 600}},        // as near as whole pixels go
    };
    for (const Case& c : cases) {
        const PicturePlace place = PlacePicture(c.width, c.height);
        EXPECT_EQ(place.Left, c.place.Left) << c.width << " x " << c.height;
        EXPECT_EQ(place.Top, c.place.Top) << c.width << " x " << c.height;
        EXPECT_EQ(place.Width, c.place.Width) << c.width << " x " << c.height;
        EXPECT_EQ(place.Height, c.place.Height) << c.width << " x " << c.height;
    }
}

}  // namespace
