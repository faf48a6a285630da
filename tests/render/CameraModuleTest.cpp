/*
 * Checks how map points become view points and back. ProjectPoint subtracts the camera, shortens y
 * by the vertical scale and lifts the point by z; its third result is the view y of the ground
 * below the point. CenterCamera moves the camera to bring a point to the middle of the view, and
 * ScreenToGround undoes the projection for points on the ground. Each test makes its own Game, so
 * a camera moved in one cannot affect another.
 */
#include "render/CameraModule.h"

#include <gtest/gtest.h>

#include <memory>

#include "shell/Game.h"

namespace {
std::unique_ptr<Game> GameWithCamera() {
    auto g = std::make_unique<Game>();
    InitCamera(*g);
    return g;
}
}  // namespace

TEST(Camera, StartsAtTheOriginWithTheSinglePrecisionScale) {
    auto g = std::make_unique<Game>();
    // A value left from before shows that InitCamera resets the position.
    g->CameraX = 7;
    InitCamera(*g);
    EXPECT_EQ(g->CameraX, 0);
    EXPECT_EQ(g->CameraY, 0);
    EXPECT_EQ(g->VerticalScale, 0.6f);
    // This is 0.6f widened to double. A scale kept as a double 0.6 would differ in the eighth
    // decimal and could round some points to another pixel.
    EXPECT_EQ(static_cast<double>(g->VerticalScale), 0.60000002384185791);
}

TEST(ProjectPoint, KeepsAPointWhenItOrItsGroundPointIsInTheView) {
    auto g = GameWithCamera();
    struct Case {
        int32_t x, y, z;
        float viewX, viewY, groundY;
        bool onScreen;
    };
    const Case cases[] = {
        {400, 500, 0, 400, 300, 300, true},
        {0, 500, 0, 0, 300, 300, false},           // x = 0 is outside
        {799, 999, 0, 799, 599.4f, 599.4f, true},  // just inside the bottom
        {799, 1000, 0, 799, 600, 600, false},      // y = 600 is outside
        {800, 500, 0, 800, 300, 300, false},       // x = 800 is outside
        {400, 1100, 100, 400, 560, 660, true},     // ground point below the view, point inside
        {400, 1100, 50, 400, 610, 660, false},     // both below
        {400, 500, 400, 400, -100, 300, true},     // high above, ground point inside
        {400, 0, 0, 400, 0, 0, false},             // y = 0 is outside
        {400, -10, -20, 400, 14, -6, true},        // below the ground, point inside
    };
    for (const Case& c : cases) {
        Vector3 r;
        EXPECT_EQ(ProjectPoint(*g, c.x, c.y, c.z, r), c.onScreen)
            << c.x << "," << c.y << "," << c.z;
        // The three results are compared for off-screen cases too, since they are written whatever
        // the return value.
        EXPECT_FLOAT_EQ(r.x, c.viewX);
        EXPECT_FLOAT_EQ(r.y, c.viewY);
        EXPECT_FLOAT_EQ(r.z, c.groundY);
    }
}

TEST(ProjectPoint, MeasuresFromTheCamera) {
    auto g = GameWithCamera();
    g->CameraX = 3000;
    g->CameraY = 3000;
    Vector3 r;
    EXPECT_TRUE(ProjectPoint(*g, 3400, 3500, 0, r));
    EXPECT_FLOAT_EQ(r.x, 400);
    EXPECT_FLOAT_EQ(r.y, 300);
    EXPECT_FALSE(ProjectPoint(*g, 400, 500, 0, r));
    // Off screen, but written in full for the off-screen indicators.
    EXPECT_FLOAT_EQ(r.x, -2600);
    // (500 - 3000) x 0.6 = -1500.
    EXPECT_FLOAT_EQ(r.z, -1500);
}

TEST(ProjectPoint, PointsBeyondSixteenBitsAreOffScreen) {
    auto g = GameWithCamera();
    Vector3 r;
    // Exact arithmetic would put these in the view; they do not fit the game's integers.
    EXPECT_FALSE(ProjectPoint(*g, 400, 40000, 23700, r));
    // Cut to 16 bits, 400 + 65536 would be 400 again and the point would seem to lie at (400,
    // 300).
    EXPECT_FALSE(ProjectPoint(*g, 400 + 65536, 500, 0, r));
    EXPECT_FALSE(ProjectPoint(*g, INT32_MIN, INT32_MAX, INT32_MIN, r));
    // Fits 16 bits, but the difference from the camera does not.
    g->CameraY = 3000;
    EXPECT_FALSE(ProjectPoint(*g, 400, -30000, -21000, r));
    // The ground point alone would be at (400, 300), inside the view, but a height of 32768 is one
    // more than 16 bits hold, and that decides.
    EXPECT_FALSE(ProjectPoint(*g, 400, 3500, 32768, r));
}

TEST(CenterCamera, PutsTheGroundPointAtTheViewCentre) {
    auto g = GameWithCamera();
    struct Case {
        Vector3 p;
        int16_t cameraX, cameraY;
        float viewY, groundY;
    };
    // The height is taken off the map y unscaled: 1000 - 500 - 100 = 400. The ground below the
    // raised point then shows at 600 x 0.6 = 360 and the point itself at 260, so only points with
    // z = 0 land on the exact centre.
    const Case cases[] = {
        {{1000, 1000, 0}, 600, 500, 300, 300},
        {{1000, 1000, 100}, 600, 400, 260, 360},
        // No clamp: near the origin the camera goes negative.
        {{100, 200, 0}, -300, -300, 300, 300},
    };
    for (const Case& c : cases) {
        CenterCamera(*g, c.p);
        EXPECT_EQ(g->CameraX, c.cameraX);
        EXPECT_EQ(g->CameraY, c.cameraY);
        Vector3 r;
        EXPECT_TRUE(ProjectPoint(*g, static_cast<int32_t>(c.p.x), static_cast<int32_t>(c.p.y),
                                 static_cast<int32_t>(c.p.z), r));
        EXPECT_FLOAT_EQ(r.x, 400);
        EXPECT_FLOAT_EQ(r.y, c.viewY);
        EXPECT_FLOAT_EQ(r.z, c.groundY);
    }
}

TEST(CenterCamera, RoundsTiesToEven) {
    auto g = GameWithCamera();
    // 400.5 - 400 = 0.5 goes to 0 and 401.5 - 400 = 1.5 goes to 2. Rounding halves up would give 1
    // for the first, and truncation 1 for the second.
    CenterCamera(*g, Vector3{400.5f, 500, 0});
    EXPECT_EQ(g->CameraX, 0);
    CenterCamera(*g, Vector3{401.5f, 500, 0});
    EXPECT_EQ(g->CameraX, 2);
    EXPECT_EQ(g->CameraY, 0);
}

TEST(ScreenToGround, InvertsTheProjectionOnTheGround) {
    auto g = GameWithCamera();
    g->CameraX = 100;
    g->CameraY = 50;
    struct Case {
        Vector3 view, ground;
    };
    const Case cases[] = {
        {{0, 0, 7}, {100, 50, 0}},
        {{0, 60, 0}, {100, 150, 0}},
        {{400, 300, 0}, {500, 550, 0}},
    };
    for (const Case& c : cases) {
        Vector3 p = c.view;
        // The point is converted in place: y 60 becomes 60 / 0.6 + 50 = 150. The z passed in is
        // ignored and set to 0, which the 7 in the first case shows.
        ScreenToGround(*g, p);
        EXPECT_FLOAT_EQ(p.x, c.ground.x);
        EXPECT_FLOAT_EQ(p.y, c.ground.y);
        EXPECT_EQ(p.z, 0.0f);
    }
}
