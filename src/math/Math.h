// Angle tables, angle and heading arithmetic, distances, zones and point helpers.
#pragma once

#include <array>
#include <cstdint>

struct Game;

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

// One polygon of a unit model, in model space.
struct ModelPolygon {
    bool Filled = false;
    uint8_t PointCount = 0;  // 2 to 4 corners; 2 is a line
    std::array<Vector3, 4> Points{};
    bool Turret = false;  // also turns with the unit's aim
    bool CastsShadow = false;
};

struct MathState {
    float Pi = 0;
    std::array<float, 360> SinTable{};
    std::array<float, 360> CosTable{};
};
