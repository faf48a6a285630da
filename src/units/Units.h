// Units: the unit record, creation and removal, orders to stop or move, damage and experience.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "math/Math.h"

struct Game;

// Unit.Order: what the unit was told to do, kept going by the order executor. Harrassing,
// Patrolling, Escorting, CombatAirPatrol, Landing and AirEscort through RescuingTroop have a
// text but no behaviour: nothing leaves a unit in them.
enum UnitOrder : int32_t {
    Standing = 0,
    Moving = 1,
    Hunting = 2,
    Harrassing = 3,
    Patrolling = 4,
    Attacking = 5,
    Retreating = 6,
    Escorting = 7,
    WildWeasel = 8,
    Harvesting = 9,
    ReturningHarvest = 10,
    CombatAirPatrol = 11,
    Landing = 12,
    PerformingAirstrike = 13,
    DroppingBombs = 14,
    MovingToDistance = 15,
    AirEscort = 16,
    PerformingParadrop = 17,
    DroppingTroops = 18,
    RescuingTroop = 19,
};

// Unit.Mode: what the unit's Destination and Target stand for.
enum UnitMode : uint8_t {
    ModeIdle = 0,
    ModeMoving = 1,      // to Destination, with no target
    ModeAttacking = 2,   // the unit Target
    ModeHarvesting = 3,  // the quark piece Target
};

// One unit on the battlefield. A slot is in use while Active is 255; a freed slot keeps its last
// values until CreateUnit reuses it, so holders of a stale index still read something sane.
struct Unit {
    int32_t Experience = 0;
    int32_t Level = 0;           // 0..3, derived from Experience by RefreshLevel
    int16_t SpreadFactor = 0;    // tenths, scales the firing spread
    int16_t CriticalFactor = 0;  // enters the chance of criticals this unit deals
    int16_t DodgeFactor = 0;     // enters the chance that a shot at this unit misses
    int16_t EvasionFactor = 0;   // random error of shots aimed at this unit
    int16_t ReloadFactor = 0;    // tenths, scales the reload time
    uint8_t Mode = ModeIdle;     // UnitMode
    int16_t Target = 0;          // unit index (ModeAttacking) or quark piece (ModeHarvesting)
    Zone OrderZone;
    Vector3 Destination;
    int32_t Order = Standing;   // UnitOrder
    int32_t PreferredRole = 0;  // UnitRole; RoleNone for no preference
    bool DropOrdered = false;
    bool CloakWanted = false;
    Vector3 Position;    // z is the height above the ground
    uint8_t Active = 0;  // 255 in use, 0 free
    bool Falling = false;
    uint8_t Owner = 0;  // player 1..5
    int16_t HitPoints = 0;
    int16_t PrevHitPoints = 0;
    uint8_t UnitType = 0;
    bool Selected = false;
    uint8_t ReloadTimer = 0;      // ticks
    uint8_t StunTimer = 0;        // ticks
    uint8_t CloakBlockTimer = 0;  // ticks
    bool Cloaked = false;
    uint8_t ActionTimer = 0;  // ticks
    uint8_t Cargo = 0;        // quarks
    uint8_t Troops = 0;
    uint8_t Bombs = 0;
    uint8_t Squad = 0;  // 0 none
    float Speed = 0;    // world units per tick
    int16_t Heading = 0;
    int16_t Pitch = 0;
    Vector3 Velocity;
    Vector3 Push;
    int16_t Bank = 0;
    uint8_t TurnTimer = 0;  // ticks
    int16_t AimError = 0;
};

constexpr uint8_t UnitActive = 255;

constexpr int16_t MaxUnits = 300;  // Units 1..MaxUnits

struct UnitsState {
    std::array<Unit, MaxUnits + 1> Units{};  // 1..MaxUnits, slot 0 unused
};

// Lifecycle. CreateUnit returns 0 when every slot is taken; callers then skip the unit.
int16_t CreateUnit(Game& g, uint8_t type, const Vector3& position, uint8_t owner);
void DestroyUnit(Game& g, int16_t u);
void ClearReferencesTo(Game& g, int16_t u);
void SelfDestructSelection(Game& g, uint8_t player);
void StopUnit(Game& g, int16_t u);
void SetCircleDestination(Game& g, int16_t u);
void SetRandomDestination(Game& g, const Zone& zone, int16_t u);
float DistanceToDestination(Game& g, int16_t u);
void DeployUnit(Game& g, int16_t u);
void ShowUnitMessage(Game& g, int16_t u, std::string_view text, int32_t colour, bool ownOnly);
// The texts a hit floats up over its target when it bounces off the armour or strikes
// critically (read back by the runner's sound).
constexpr std::string_view BounceText = "Bounce!";
constexpr std::string_view CriticalHitText = "Critical Hit!!!";
// Switches the cloak off for 65 ticks; cancelWish also clears the owner's wish to cloak.
void Decloak(Game& g, int16_t u, bool cancelWish);

// Damage and experience.
void DamageUnit(Game& g, int16_t u, int16_t damage, uint8_t kind, float criticalFactor, bool direct,
                int16_t attacker);
// knock is divided by the target's mass in place, as the caller's variable.
void PushUnit(Game& g, int16_t u, int16_t projectile, float& knock);
void AddExperience(Game& g, int16_t u, float amount);
void RefreshLevel(Game& g, int16_t u);
