// The weapon type table, the world constants and projectiles in flight.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "combat/Doodads.h"
#include "math/Math.h"

struct Game;

constexpr uint8_t DamageKindCount = 11;  // WeaponType.DamageKind 0..10

// How a shot hits, flies, looks and bursts.
struct WeaponType {
    int16_t Damage = 0;       // before resistances, armour and criticals
    int16_t BlastRadius = 0;  // 0: the target only; above 0: every unit this close, with fall-off
    uint8_t DamageKind = 0;   // below DamageKindCount, selects the target type's resistance
    bool CastsShadow = false;
    int32_t Colour = 0;        // 0x00BBGGRR: projectile, beam and shock ring
    uint8_t TracerLength = 0;  // 1: a dot; above 1: a streak this long along the velocity
    uint8_t Thickness = 0;     // pen width of the streak, or edge of the dot
    EmitterKindIndex TrailKind = NoSparks;  // the sparks left every tick
    uint8_t FlashCount = 0;  // white sparks of the detonation; 0: no sparks and no ring
    int16_t Speed = 0;  // world units per tick; for an instant-hit weapon the beam's life in ticks
    bool Homing = false;
    bool Ballistic = false;
    uint8_t ShakeAmount = 0;      // the detonation raises the screen shake to at least this
    int16_t Lifetime = 0;         // ticks of flight
    int16_t GroundBurstSize = 0;  // above 0: touching the ground throws up dirt of this size
    float CriticalFactor = 0;
    float KnockFactor = 0;  // push = damage dealt * KnockFactor / 500
    bool ExplodesOnExpiry = false;
};

// Indices into WeaponTypes, named after the types that fire them (UnitType.Weapon); 0 and 1
// are never fired.
enum WeaponIndex : uint8_t {
    NoWeapon = 0,  // with Range 0: the type does not fire
    PlasmaWeapon = 2,
    TurretWeapon = 3,
    HoverFortressWeapon = 4,
    LightningWeapon = 5,
    LongbowWeapon = 6,
    K8MeteorWeapon = 7,
    InterceptorWeapon = 8,
    GyrocopterWeapon = 9,
    DeathblastBomb = 10,
    StrataBomb = 11,
    ReaverWeapon = 12,
    PhantomWeapon = 13,
    DoomwraithWeapon = 14,
    GaussWeapon = 15,
    FirestormWeapon = 16,
};

// One shot in flight from its shooter towards one target unit.
struct Projectile {
    bool Active = false;
    Vector3 Position;
    Vector3 Velocity;        // world units per tick
    uint8_t WeaponType = 0;  // WeaponIndex
    int16_t Target = 0;      // unit; it may have been destroyed meanwhile
    int16_t TimeLeft = 0;    // ticks of flight left
    bool Missed = false;     // dodged: no more homing, no more proximity hits
    int16_t Attacker = 0;    // firing unit, 0 = none
};

constexpr uint8_t WeaponTypeCount = 26;  // WeaponTypes 0..25
// Projectiles 0..MaxProjectiles - 1 are taken lowest first; MaxProjectiles is reused when they
// are all in flight.
constexpr int16_t MaxProjectiles = 300;

struct EntitiesState {
    std::array<WeaponType, WeaponTypeCount> WeaponTypes{};  // 0..16 defined, 17..25 all zero

    int32_t GroundColour = 0;  // 0x00BBGGRR
    int32_t ShadowColour = 0;
    int16_t WorldWidth = 0;  // largest camera x
    int16_t WorldHeight = 0;
    float Gravity = 0;  // world units per tick per tick

    std::array<Projectile, MaxProjectiles + 1> Projectiles{};
    // No regular slot below this one is free, so a spawn need not look there: in a big battle
    // every shot would otherwise search a full table. Worked out afresh by every projectile
    // step and kept by SpawnProjectile and FreeProjectile in between.
    int16_t ProjectileSearchStart = 0;
    int16_t LastDetonated = 0;  // projectile whose hit is being applied
};

// Fills the weapon table and the world constants; run once at start-up before any unit exists.
void InitWeaponTypes(Game& g);

// Takes the lowest free regular slot, else overwrites slot MaxProjectiles; returns its index.
int16_t SpawnProjectile(Game& g, uint8_t weaponType, const Vector3& position,
                        const Vector3& velocity, int16_t target, int16_t timeLeft);
// Ends a projectile's flight; every flight ends through here.
void FreeProjectile(Game& g, int16_t i);
// The world objects step of the tick: projectiles, meteors, markers, quark pieces, then the
// research and production of every player.
void UpdateProjectiles(Game& g);
void Detonate(Game& g, int16_t projectile);
// The critical factor of a blast at the share f (0..1) of its full strength: f^1.2 times the
// weapon's, as a float.
float BlastCriticalFactor(float f, float criticalFactor);
// Every unit inside the zone, friend or foe, takes the blast with distance fall-off. The zone is
// taken by value: a unit destroyed by the blast may send orders that refill QueryZone.
void AreaDamage(Game& g, Zone zone, int16_t damage, uint8_t kind, float criticalFactor,
                int16_t attacker);
// The target's last-moment dodge; may mark the projectile Missed.
void EvadeRoll(Game& g, int16_t projectile);
