#include "math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "math/Numeric.h"
#include "math/PortableMath.h"
#include "math/Random.h"

namespace {
// What the math functions compute from, and nothing of the rest of the game.
struct MathOnly : MathState, RandomState {};

std::unique_ptr<MathOnly> GameWithTables() {
    auto g = std::make_unique<MathOnly>();
    InitAngleTables(*g);
    return g;
}
}  // namespace

TEST(AngleTables, KeepTheRoundingOfTheSinglePrecisionPi) {
    auto g = GameWithTables();
    EXPECT_EQ(g->Pi, 3.14159274f);
    EXPECT_EQ(g->SinTable[0], 0.0f);
    EXPECT_EQ(g->CosTable[0], 1.0f);
    EXPECT_EQ(g->SinTable[90], 1.0f);
    // Not zero: the single-precision Pi is a little above the true one.
    EXPECT_NEAR(g->SinTable[180], -8.74e-8f, 0.01e-8f);
    EXPECT_NEAR(g->CosTable[90], -4.37e-8f, 0.01e-8f);
    EXPECT_NEAR(g->SinTable[30], 0.5f, 1e-7f);
    EXPECT_NEAR(g->CosTable[359], 0.99984770f, 1e-7f);
}

TEST(NormaliseAngle, BringsAnyAngleIntoOneTurn) {
    const int16_t cases[][2] = {{0, 0},     {359, 359}, {360, 0},  {725, 5},      {-1, 359},
                                {-30, 330}, {-720, 0},  {-360, 0}, {32767, 7},    {-32768, 352},
                                {719, 359}, {180, 180}, {-359, 1}, {-32767, 353}, {1080, 0}};
    for (const auto& c : cases) {
        int16_t a = c[0];
        NormaliseAngle(a);
        EXPECT_EQ(a, c[1]) << c[0];
    }
}

TEST(TurnStep, TakesTheShortWayCappedAtTheStep) {
    struct Case {
        int16_t from, to, maxStep, turn;
    };
    const Case cases[] = {
        {350, 10, 5, 5},  {10, 350, 45, -20}, {0, 180, 200, 180},  {180, 0, 200, -180},
        {90, 95, 10, 5},  {5, 5, 3, 0},       {0, 181, 200, -179}, {181, 0, 200, 179},
        {0, 90, 30, 30},  {90, 0, 30, -30},   {0, 270, 30, -30},   {359, 0, 1, 1},
        {0, 180, 10, 10}, {180, 0, 10, -10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TurnStep(c.from, c.to, c.maxStep), c.turn)
            << c.from << " -> " << c.to << " by " << c.maxStep;
}

TEST(HeadingOf, FollowsTheGroundAngleConvention) {
    auto g = GameWithTables();
    struct Case {
        float dx, dy;
        int16_t heading;
    };
    const Case cases[] = {
        {1, 1, 45},       {-1, 0, 180},      {-1, -1, 225},    {1, -1, 315},    {0, -5, 270},
        {0.01f, 3, 90},   {0, 0, 270},       {0.04f, 2, 90},   {-0.04f, 2, 90}, {-0.04f, -2, 270},
        {1, 0, 0},        {0.05f, 0, 0},     {-0.05f, 0, 180}, {2, 1, 27},      {-2, 1, 153},
        {10, -0.1f, 359}, {-10, -0.1f, 181},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeadingOf(*g, c.dx, c.dy), c.heading) << c.dx << ", " << c.dy;
}

TEST(ArcTanDegrees, RoundsToNearestAndTreatsNearVerticalAsNinety) {
    auto g = GameWithTables();
    struct Case {
        float dx, dy;
        int16_t degrees;
    };
    const Case cases[] = {
        // 26.57 degrees: rounding, not truncation, in both directions.
        {1, 0.5f, 27},
        {1, -0.5f, -27},
        {-1, 0.5f, -27},
        {1, 1, 45},
        {0.04f, 1, 90},
        {0.04f, 0, -90},
        {-0.04f, -1, -90},
        {0, 0, -90},
        // 0.05 itself is not below the limit.
        {0.05f, 1, 87},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArcTanDegrees(*g, c.dx, c.dy), c.degrees) << c.dx << ", " << c.dy;
}

// The degrees come from the approximate arc tangent unless its error leaves them in doubt; they
// must be those of the correctly rounded one everywhere, most of all next to a half degree.
TEST(ArcTanDegrees, AreThoseOfTheCorrectlyRoundedArcTangent) {
    auto g = GameWithTables();
    const auto exact = [&g](float dx, float dy) {
        return RoundInteger(PortableAtan(static_cast<double>(dy / dx)) * 180.0 /
                            static_cast<double>(g->Pi));
    };
    for (int32_t dy = -400; dy <= 400; ++dy)
        for (int32_t dx = 1; dx <= 400; ++dx)
            ASSERT_EQ(ArcTanDegrees(*g, static_cast<float>(dx), static_cast<float>(dy)),
                      exact(static_cast<float>(dx), static_cast<float>(dy)))
                << dx << ", " << dy;
    // The quotients nearest each half degree, and a thousand either side of them.
    for (int32_t half = -179; half <= 179; half += 2) {
        float t = static_cast<float>(std::tan(half / 2.0 * 3.14159265358979323846 / 180));
        for (int32_t i = 0; i < 1000; ++i)
            t = std::nextafter(t, 0.0f);
        for (int32_t i = 0; i < 2000; ++i, t = std::nextafter(t, t < 0 ? -1e30f : 1e30f))
            ASSERT_EQ(ArcTanDegrees(*g, 1, t), exact(1, t)) << t;
    }
}

TEST(ArcSinDegrees, AreThoseOfTheCorrectlyRoundedArcTangent) {
    auto g = GameWithTables();
    const auto exact = [&g](float x) {
        const double xd = x;
        int16_t degrees = RadiansToDegrees(
            *g, static_cast<float>(PortableAtan(xd / std::sqrt(std::fabs(1.0 - xd * xd)))));
        NormaliseAngle(degrees);
        return degrees;
    };
    // Every 2^-20 of the way from -1 to 1, and by the smallest steps next to each whole degree.
    for (int32_t i = -(1 << 20) + 1; i < (1 << 20); ++i) {
        const float x = static_cast<float>(i) / (1 << 20);
        ASSERT_EQ(ArcSinDegrees(*g, x), exact(x)) << x;
    }
    for (int32_t whole = -89; whole <= 89; ++whole) {
        float x = static_cast<float>(std::sin(whole * 3.14159265358979323846 / 180));
        for (int32_t i = 0; i < 300; ++i)
            x = std::nextafter(x, -1.0f);
        for (int32_t i = 0; i < 600; ++i, x = std::nextafter(x, 1.0f))
            ASSERT_EQ(ArcSinDegrees(*g, x), exact(x)) << x;
    }
}

TEST(RadiansToDegrees, RoundsDown) {
    auto g = GameWithTables();
    EXPECT_EQ(RadiansToDegrees(*g, 29.9999f * g->Pi / 180.0f), 29);
    EXPECT_EQ(RadiansToDegrees(*g, -0.2f * g->Pi / 180.0f), -1);
    EXPECT_EQ(RadiansToDegrees(*g, 0.0f), 0);
    EXPECT_EQ(RadiansToDegrees(*g, g->Pi), 180);
}

TEST(ArcSinDegrees, RoundsDownIntoOneTurnAndHandlesTheEnds) {
    auto g = GameWithTables();
    struct Case {
        float x;
        int16_t degrees;
    };
    const Case cases[] = {
        {0.1f, 5},
        {-0.1f, 354},
        {0, 0},
        {1, 90},
        {-1, 270},
        // Beyond reach the same formula still yields an angle (49.1 degrees).
        {2, 49},
        {-2, 310},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArcSinDegrees(*g, c.x), c.degrees) << c.x;
}

TEST(Distance3, GroundOnlyIgnoresHeight) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{3, 4, 100};
    EXPECT_EQ(Distance3(a, b, true), 5.0f);
    EXPECT_NEAR(Distance3(a, b, false), 100.1249f, 1e-4f);
    EXPECT_EQ(Distance3(b, a, false), Distance3(a, b, false));
}

TEST(InZone, IsStrictlyInside) {
    const Zone zone{Vector3{10, 10, 0}, 5};
    EXPECT_TRUE(InZone(Vector3{10, 10, 0}, zone));
    EXPECT_TRUE(InZone(Vector3{14.9f, 10, 0}, zone));
    EXPECT_FALSE(InZone(Vector3{15, 10, 0}, zone));  // on the sphere
    EXPECT_FALSE(InZone(Vector3{13, 14, 0}, zone));  // 5 away
    EXPECT_FALSE(InZone(Vector3{10, 10, 5}, zone));  // height counts
    EXPECT_FALSE(InZone(Vector3{10, 10, 0}, Zone{Vector3{10, 10, 0}, 0}));
}

TEST(Centroid, AveragesTheFirstPoints) {
    std::array<Vector3, 255> points{};
    points[0] = {0, 0, 0};
    points[1] = {10, 20, 30};
    points[2] = {20, 40, 0};
    points[3] = {1000, 1000, 1000};  // beyond the last index: not counted
    const Vector3 c = Centroid(points.data(), 2);
    EXPECT_EQ(c.x, 10.0f);
    EXPECT_EQ(c.y, 20.0f);
    EXPECT_EQ(c.z, 10.0f);

    const Vector3 one = Centroid(points.data(), 0);
    EXPECT_EQ(one.x, 0.0f);

    // The largest list the callers build.
    points.fill(Vector3{4, 5, 6});
    const Vector3 full = Centroid(points.data(), 254);
    EXPECT_FLOAT_EQ(full.x, 4.0f);
    EXPECT_FLOAT_EQ(full.y, 5.0f);
    EXPECT_FLOAT_EQ(full.z, 6.0f);
}

TEST(PointFrom, PlacesThePointTowardsTheAim) {
    auto g = GameWithTables();
    const Vector3 centre{100, 200, 30};
    Vector3 r;

    // Straight along +x, no spread.
    PointFrom(*g, *g, Vector3{500, 200, 30}, centre, 10, r, true, 0);
    EXPECT_FLOAT_EQ(r.x, 110.0f);
    EXPECT_NEAR(r.y, 200.0f, 1e-4f);
    EXPECT_EQ(r.z, 30.0f);

    // Distance 0 is the centre itself.
    PointFrom(*g, *g, Vector3{0, 0, 999}, centre, 0, r, false, 90);
    EXPECT_EQ(r.x, centre.x);
    EXPECT_EQ(r.y, centre.y);
    EXPECT_EQ(r.z, centre.z);

    // Flat keeps the centre's height whatever the aim's.
    PointFrom(*g, *g, Vector3{100, 300, 500}, centre, 50, r, true, 0);
    EXPECT_EQ(r.z, 30.0f);
    EXPECT_NEAR(r.y, 250.0f, 1e-4f);

    // Not flat: an aim straight above the centre gives a point straight above it.
    PointFrom(*g, *g, Vector3{100, 200, 80}, centre, 20, r, false, 0);
    EXPECT_NEAR(r.x, 100.0f, 1e-4f);
    EXPECT_NEAR(r.y, 200.0f, 1e-4f);
    EXPECT_FLOAT_EQ(r.z, 50.0f);

    // Not flat, aim below at 45 degrees along -y.
    PointFrom(*g, *g, Vector3{100, 100, -70}, centre, 10, r, false, 0);
    EXPECT_NEAR(r.x, 100.0f, 1e-4f);
    EXPECT_NEAR(r.y, 200.0f - 7.0710678f, 1e-4f);
    EXPECT_NEAR(r.z, 30.0f - 7.0710678f, 1e-4f);
}

TEST(PointFrom, SpreadsWithinHalfTheSpreadAndDrawsOnceEachCall) {
    auto g = GameWithTables();
    const Vector3 centre{0, 0, 0};
    const Vector3 aim{0, 100, 0};  // heading 90
    for (int i = 0; i < 200; ++i) {
        const uint32_t before = g->RandomSeed;
        Vector3 r;
        PointFrom(*g, *g, aim, centre, 100, r, true, 90);
        RandomState copy;
        copy.RandomSeed = before;
        NextRandom(copy);
        ASSERT_EQ(g->RandomSeed, copy.RandomSeed) << "one draw per call";
        ASSERT_NEAR(Distance3(r, centre, false), 100.0f, 1e-3f);
        const int16_t h = HeadingOf(*g, r.x, r.y);
        ASSERT_GE(h, 45);
        ASSERT_LE(h, 135);
    }
    // A spread of 0 still draws, so the sequence does not depend on the spread.
    const uint32_t before = g->RandomSeed;
    Vector3 r;
    PointFrom(*g, *g, aim, centre, 100, r, true, 0);
    EXPECT_NE(g->RandomSeed, before);
}

TEST(ScalePolygon, ScalesOnlyThePointsInUse) {
    ModelPolygon p;
    p.Points = {Vector3{1, 2, 3}, Vector3{-4, 5, 6}, Vector3{7, 8, 9}, Vector3{1, 1, 1}};
    ModelPolygon none = p;
    none.PointCount = 0;
    ScalePolygon(none, 3.0f);
    EXPECT_EQ(none.Points[0].x, 1.0f);

    p.PointCount = 2;
    ScalePolygon(p, 0.5f);
    EXPECT_EQ(p.Points[0].x, 0.5f);
    EXPECT_EQ(p.Points[0].z, 1.5f);
    EXPECT_EQ(p.Points[1].x, -2.0f);
    EXPECT_EQ(p.Points[1].y, 2.5f);
    EXPECT_EQ(p.Points[2].x, 7.0f);  // not in use

    ModelPolygon four = none;
    four.PointCount = 4;
    ScalePolygon(four, 2.0f);
    EXPECT_EQ(four.Points[3].y, 2.0f);
}
