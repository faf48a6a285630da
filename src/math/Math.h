// Angle tables, angle and heading arithmetic, distances, zones and point helpers.
#pragma once

#include <array>
#include <cstdint>

struct RandomState;

// World positions, velocities and model points: x and y on the ground, z height.
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

// A sphere for searches, orders and blasts.
struct Zone {
    Vector3 Center;
    int16_t Radius = 0;  // world units
};

constexpr uint8_t MaxPolygonPoints = 4;  // corners of a model polygon

// One polygon of a unit model, in model space.
struct ModelPolygon {
    bool Filled = false;
    uint8_t PointCount = 0;  // 2 to MaxPolygonPoints corners; 2 is a line
    std::array<Vector3, MaxPolygonPoints> Points{};
    bool Turret = false;  // also turns with the unit's aim
    bool CastsShadow = false;
};

struct MathState {
    float Pi = 0;
    std::array<float, 360> SinTable{};
    std::array<float, 360> CosTable{};
};

// Fills Pi and the sine and cosine tables; run once at start-up before anything reads them.
void InitAngleTables(MathState& g);

// Brings any whole-degree angle into 0..359 in place.
void NormaliseAngle(int16_t& angle);
// The signed turn from one heading towards another, -180..180, at most maxStep in size. A
// difference of exactly 180 either way keeps the sign of the raw difference.
int16_t TurnStep(int16_t from, int16_t to, int16_t maxStep);
// Arc tangent of dy / dx in whole degrees, -90..90; nearly vertical vectors give +-90.
int16_t ArcTanDegrees(const MathState& g, float dx, float dy);
// Heading of the ground vector (dx, dy), 0..359; a zero vector has heading 270.
int16_t HeadingOf(const MathState& g, float dx, float dy);
// Whole degrees, rounded down.
int16_t RadiansToDegrees(const MathState& g, float x);
// Arc sine in whole degrees, rounded down, in 0..359; beyond +-1 the same formula still gives an
// angle, which ballistic aiming relies on.
int16_t ArcSinDegrees(const MathState& g, float x);

float Distance3(const Vector3& a, const Vector3& b, bool groundOnly);
// Strictly inside: a point on the sphere is outside.
bool InZone(const Vector3& point, const Zone& zone);
// Mean of points[0..lastIndex]; lastIndex is at most 254.
Vector3 Centroid(const Vector3* points, uint8_t lastIndex);
// The point at `distance` from centre on the way towards aim, its heading turned at random by
// up to spread / 2 degrees either way; flat keeps it at the centre's height. Draws one random
// number from `random`.
void PointFrom(const MathState& g, RandomState& random, const Vector3& aim, const Vector3& centre,
               int16_t distance, Vector3& result, bool flat, int16_t spread);
void ScalePolygon(ModelPolygon& polygon, float factor);
