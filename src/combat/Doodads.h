// Short-lived visual effects: sparks, rings, beams and debris.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

struct Spark {
    Vector3 Position;
    Vector3 Velocity;
    int32_t Colour = 0;  // 0x00BBGGRR
    int32_t Fade = 0;    // subtracted from Colour as one number: a channel below 0 borrows
    uint8_t Life = 0;    // ticks
    bool Falls = false;
    bool Active = false;
};

// A flat expanding circle.
struct Ring {
    Vector3 Center;
    float Radius = 0;
    float Growth = 0;  // added to Radius every tick
    int32_t Colour = 0;
    uint8_t Life = 0;
    float Brightness = 0;
    float FadeStep = 0;
    bool Active = false;
};

// A weapon line that fades.
struct Beam {
    Vector3 From;
    Vector3 To;
    int32_t Colour = 0;
    uint8_t Life = 0;
    float Brightness = 0;
    float FadeStep = 0;
    bool Active = false;
};

// A small tumbling polygon.
struct DebrisPiece {
    bool Active = false;
    int32_t Colour = 0;
    Vector3 Position;
    float VelocityX = 0;
    float VelocityY = 0;
    float VelocityZ = 0;
    int16_t TimeLeft = 0;                   // ticks
    Vector3 Spin;                           // degrees per tick about x, y and z
    std::array<Vector3, 4> Shape{};         // corners relative to Position
    std::array<Vector3, 4> ScreenPoints{};  // corners in view coordinates, for drawing
    uint8_t PointCount = 0;                 // 2..4
};

// Indices into EmitterKinds: the trails of WeaponType.TrailKind and UnitType.ExhaustKind, and
// the kinds the game picks by itself.
enum EmitterKindIndex : uint8_t {
    NoSparks = 0,
    SmokeTrail = 1,
    PlasmaTrail = 2,
    AircraftExhaust = 3,
    AntimatterTrail = 4,
    StealthTrail = 5,
    FireSparks = 6,      // falling aircraft and meteors
    SmoulderSparks = 7,  // a third of the debris
};
constexpr uint8_t EmitterKindCount = 11;  // EmitterKinds 0..10; 8..10 emit nothing

// A recipe for a puff of sparks; Count 0 emits nothing.
struct EmitterKind {
    uint8_t Count = 0;
    int32_t Colour = 0;
    uint8_t Life = 0;
    float Fade = 0;    // used as a whole number for the sparks' Fade
    float Spread = 0;  // each velocity component is uniform in [-Spread, +Spread)
};

// Each effect table is filled lowest slot first; its last slot, Max..., is overwritten when the
// ones below it are all in use.
constexpr int16_t MaxSparks = 600;
constexpr int16_t MaxRings = 40;
constexpr int16_t MaxBeams = 20;
constexpr int16_t MaxDebris = 40;

struct DoodadsState {
    std::array<Spark, MaxSparks + 1> Sparks{};
    // No regular spark slot below this one is free, so a spawn need not look there: with the
    // table full in a big battle, every trail spark would otherwise scan all 600 slots. Kept by
    // SpawnSpark and UpdateEffects, the only places sparks start and end.
    int16_t SparkSearchStart = 0;
    std::array<Ring, MaxRings + 1> Rings{};
    std::array<Beam, MaxBeams + 1> Beams{};
    std::array<DebrisPiece, MaxDebris + 1> Debris{};
    std::array<EmitterKind, EmitterKindCount> EmitterKinds{};
};

void InitEmitterKinds(Game& g);
void SpawnSpark(Game& g, const Vector3& position, const Vector3& velocity, int32_t colour,
                int32_t fade, uint8_t life, bool falls);
// Emits only when the position is on screen.
void EmitSparks(Game& g, const Vector3& position, float spread, uint8_t count, int32_t colour,
                int32_t fade, uint8_t life, bool falls);
void EmitKind(Game& g, const Vector3& position, uint8_t kind);
void EmitProjectileTrail(Game& g, int16_t projectile);
void EmitUnitTrail(Game& g, int16_t u);
void EmitMeteorTrail(Game& g, int16_t meteor);
void SpawnRing(Game& g, const Vector3& position, float growth, int32_t colour, uint8_t life);
void SpawnBeam(Game& g, const Vector3& from, const Vector3& to, int32_t colour, float fadeStep,
               uint8_t life);
int16_t SpawnDebris(Game& g, const Vector3& position, int16_t size, int16_t energy, int32_t colour);
void BreakUpUnit(Game& g, int16_t u);
void SpawnGroundBurst(Game& g, const Vector3& position, int16_t size);
void InheritVelocity(Game& g, int16_t u, int16_t debris, float factor);
void UpdateEffects(Game& g);
void UpdateDebris(Game& g, int16_t debris);
