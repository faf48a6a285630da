// Angle tables, angle and heading arithmetic, distances, zones and point helpers.
#include "math/Math.h"

#include <cmath>
#include <cstdlib>

#include "math/Numeric.h"
#include "math/PortableMath.h"
#include "math/Random.h"

namespace {
// Below this |dx| a vector counts as vertical, so the arc tangent never divides by near zero.
constexpr float VerticalLimit = 0.05f;

// How far the correctly rounded arc tangent may lie from the approximate one: their two errors,
// and a rounding of each bound below (half an ulp of a number below 2).
constexpr double AtanDoubt = ApproximateAtanError + 0x1p-53 + 0x1p-53;

// Whole degrees from atan t, by `degrees`, which never decreases as the angle grows: from the
// approximate arc tangent when both ends of its doubt give the same, which nearly all do, and
// else from the correctly rounded one.
template <typename Degrees>
int16_t DegreesOfAtan(double t, Degrees degrees) {
    const double approximate = ApproximateAtan(t);
    const int16_t low = degrees(approximate - AtanDoubt);
    if (low == degrees(approximate + AtanDoubt))
        return low;
    return degrees(PortableAtan(t));
}
}  // namespace

void InitAngleTables(MathState& g) {
    // Every conversion uses this single-precision Pi, so the tables keep its rounding.
    g.Pi = static_cast<float>(PortableAtan(1.0) * 4.0);
    for (int i = 0; i < 360; ++i) {
        const float radians = static_cast<float>(i) * g.Pi / 180.0f;
        g.SinTable[i] = static_cast<float>(PortableSin(static_cast<double>(radians)));
        g.CosTable[i] = static_cast<float>(PortableCos(static_cast<double>(radians)));
    }
}

void NormaliseAngle(int16_t& angle) {
    int32_t a = angle;
    // Any 16-bit angle is a whole number of turns away from 0..359.
    a %= 360;
    if (a < 0)
        a += 360;
    angle = static_cast<int16_t>(a);
}

int16_t TurnStep(int16_t from, int16_t to, int16_t maxStep) {
    int32_t d = static_cast<int32_t>(to) - from;
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    if (std::abs(d) <= maxStep)
        return static_cast<int16_t>(d);
    return static_cast<int16_t>(d > 0 ? maxStep : -maxStep);
}

int16_t ArcTanDegrees(const MathState& g, float dx, float dy) {
    if (std::fabs(dx) < VerticalLimit)
        return dy > 0 ? 90 : -90;
    return DegreesOfAtan(static_cast<double>(dy / dx), [&g](double radians) {
        return RoundInteger(radians * 180.0 / static_cast<double>(g.Pi));
    });
}

int16_t HeadingOf(const MathState& g, float dx, float dy) {
    if (std::fabs(dx) < VerticalLimit)
        return dy > 0 ? 90 : 270;
    int16_t h = ArcTanDegrees(g, dx, dy);
    if (dx < 0)
        h = static_cast<int16_t>(h + 180);
    NormaliseAngle(h);
    return h;
}

int16_t RadiansToDegrees(const MathState& g, float x) {
    return FloorInteger(x * 180.0f / g.Pi);
}

int16_t ArcSinDegrees(const MathState& g, float x) {
    // The formula divides by zero at exactly +-1 (x squared is exact in double, so only there);
    // those are straight up and straight down.
    if (x == 1.0f)
        return 90;
    if (x == -1.0f)
        return 270;
    const double xd = x;
    int16_t degrees = DegreesOfAtan(xd / std::sqrt(std::fabs(1.0 - xd * xd)), [&g](double radians) {
        return RadiansToDegrees(g, static_cast<float>(radians));
    });
    NormaliseAngle(degrees);
    return degrees;
}

float Distance3(const Vector3& a, const Vector3& b, bool groundOnly) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = groundOnly ? 0.0f : a.z - b.z;
    const double sum =
        static_cast<double>(dy) * dy + static_cast<double>(dx) * dx + static_cast<double>(dz) * dz;
    return static_cast<float>(std::sqrt(sum));
}

bool InZone(const Vector3& point, const Zone& zone) {
    return Distance3(point, zone.Center, false) < static_cast<float>(zone.Radius);
}

Vector3 Centroid(const Vector3* points, uint8_t lastIndex) {
    Vector3 sum;
    for (int i = 0; i <= lastIndex; ++i) {
        sum.x += points[i].x;
        sum.y += points[i].y;
        sum.z += points[i].z;
    }
    const float count = static_cast<float>(lastIndex + 1);
    return Vector3{sum.x / count, sum.y / count, sum.z / count};
}

void PointFrom(const MathState& g, RandomState& random, const Vector3& aim, const Vector3& centre,
               int16_t distance, Vector3& result, bool flat, int16_t spread) {
    const float dx = aim.x - centre.x;
    const float dy = aim.y - centre.y;
    const float dz = aim.z - centre.z;

    int16_t h = static_cast<int16_t>(HeadingOf(g, -dx, -dy) - 180);
    NormaliseAngle(h);
    // The draw is made even when spread is 0, so the random sequence does not depend on it.
    const double r = NextRandom(random);
    h = RoundInteger((r - 0.5) * spread + h);
    NormaliseAngle(h);

    int16_t p = 0;
    if (!flat) {
        const float ground = std::sqrt(dx * dx + dy * dy);
        p = static_cast<int16_t>(HeadingOf(g, -ground, -dz) - 180);
        NormaliseAngle(p);
    }

    const float d = static_cast<float>(distance);
    result.x = d * g.CosTable[h] * g.CosTable[p] + centre.x;
    result.y = d * g.SinTable[h] * g.CosTable[p] + centre.y;
    result.z = d * g.SinTable[p] + centre.z;
}

void ScalePolygon(ModelPolygon& polygon, float factor) {
    const int count = polygon.PointCount < 4 ? polygon.PointCount : 4;
    for (int k = 0; k < count; ++k) {
        polygon.Points[k].x *= factor;
        polygon.Points[k].y *= factor;
        polygon.Points[k].z *= factor;
    }
}
