// The weapon type table, the world constants and projectiles in flight.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

// One shot in flight from its shooter towards one target unit.
struct Projectile {
    bool Active = false;
    Vector3 Position;
    Vector3 Velocity;  // world units per tick
    uint8_t WeaponType = 0;
    int16_t Target = 0;    // unit 1..300; the unit may have been destroyed meanwhile
    int16_t TimeLeft = 0;  // ticks of flight left
    bool Missed = false;   // dodged: no more homing, no more proximity hits
    int16_t Attacker = 0;  // firing unit, 0 = none
};

struct EntitiesState {
    std::array<Projectile, 301> Projectiles{};  // 0..299 regular, 300 reused when full
    int16_t LastDetonated = 0;                  // projectile whose hit is being applied
};

// Takes the lowest free slot of 0..299, else overwrites slot 300; returns its index.
int16_t SpawnProjectile(Game& g, uint8_t weaponType, const Vector3& position,
                        const Vector3& velocity, int16_t target, int16_t timeLeft);
// The world objects step of the tick: projectiles, meteors, markers, quark pieces, then the
// research and production of every player.
void UpdateProjectiles(Game& g);
void Detonate(Game& g, int16_t projectile);
// Every unit inside the zone, friend or foe, takes the blast with distance fall-off. The zone is
// taken by value: a unit destroyed by the blast may send orders that refill QueryZone.
void AreaDamage(Game& g, Zone zone, int16_t damage, uint8_t kind, float criticalFactor,
                int16_t attacker);
// The target's last-moment dodge; may mark the projectile Missed.
void EvadeRoll(Game& g, int16_t projectile);
