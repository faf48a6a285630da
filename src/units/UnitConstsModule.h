// The unit catalogue: the unit type record, the table of unit types and their models.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "combat/Doodads.h"
#include "combat/Entities.h"
#include "math/Math.h"

struct Game;

// Indices into UnitTypes (and Unit.UnitType, UnitType.DeploysTo, UnitType.TroopType). The
// Unused types are empty and never built; Troops, empty too, is what a Gyrocopter drops.
enum UnitTypeIndex : uint8_t {
    Core = 0,
    Scavenger = 1,
    Troops = 2,
    PlasmaTank = 3,
    ReaverTank = 4,
    Unused5 = 5,
    TurretModule = 6,
    Unused7 = 7,
    Lightning = 8,       // G11 Lightning
    Firestorm = 9,       // G20 Firestorm
    Phantom = 10,        // Phantom Stealth Tank
    GaussPlatform = 11,  // GW Gauss Platform
    Longbow = 12,        // K7 Longbow
    K8Meteor = 13,
    Unused14 = 14,
    Gyrocopter = 15,
    Unused16 = 16,
    Interceptor = 17,
    Doomwraith = 18,  // BX1 Doomwraith
    Deathblast = 19,  // B323 Deathblast
    Strata = 20,      // B001 S.T.R.A.T.A.
    Unused21 = 21,
    HoverFortress = 22,
    Turret = 23,
    Unused24 = 24,
};
constexpr uint8_t UnitTypeCount = 25;  // UnitTypes 0..24
// DeploysTo and TroopType 0: the type deploys to nothing, or drops no troops. 0 is the Core's
// index too, but no type turns into a Core or drops one.
constexpr UnitTypeIndex NoUnitType = Core;
constexpr int16_t MaxModelPolygons = 4;  // polygons of UnitType.Model

// UnitType.Locomotion.
enum LocomotionKind : uint8_t {
    LocomotionNone = 0,  // never moves by itself
    LocomotionGround = 1,
    LocomotionHover = 2,
    LocomotionAir = 3,
};

// UnitType.Role (and Unit.PreferredRole, where RoleNone is no preference): what a type is for,
// as the target searches and the computer players group units.
enum UnitRole : int32_t {
    RoleNone = 0,
    RoleEconomy = 1,       // the Core and the Scavenger
    RoleTurret = 2,        // the deployed Turret
    RoleTurretModule = 3,  // the Turret Module
    RoleAssault = 5,       // Plasma and Reaver Tanks, the Interceptor
    RoleArtillery = 6,     // Gauss Platform, Longbow, K8 Meteor, Hover Fortress
    RoleAntiAir = 7,       // the Firestorm, the Wild Weasel's prey
    RoleAntiTank = 8,      // the Gyrocopter
    RoleHoverTank = 9,     // Lightning and Phantom
    RoleBomber = 10,       // Deathblast and S.T.R.A.T.A.
    RoleStealth = 11,      // the Doomwraith
};

// UnitType.ModelKind: how the type is drawn.
enum UnitModelKind : uint8_t {
    ModelNone = 0,  // the empty types, never built
    ModelDisc = 2,
    ModelRotorCraft = 30,
    ModelTurret = 31,
    ModelPolygons = 99,  // the type's Model polygons
};

// What a row of the catalogue gives, grouped as the catalogue's columns. Distances in world
// units, speeds per tick, angles in degrees, times in ticks.
struct UnitTypeValues {
    // Economy
    int16_t Cost = 0;          // credits, paid little by little while building
    float BuildRate = 0;       // fraction of one unit built per tick
    int16_t TechLevel = 0;     // 200: never buildable
    int16_t MaxHitPoints = 0;  // of a new unit, and the limit of regeneration
    int16_t Regeneration = 0;  // hit points per 25 ticks
    UnitRole Role = RoleNone;
    int16_t Strength = 0;  // threat value for the computer players
    int16_t MaxSquadSize = 0;

    // Movement
    LocomotionKind Locomotion = LocomotionNone;
    int16_t TurnRate = 0;  // degrees per tick
    float MaxSpeed = 0;
    float MinSpeed = 0;      // above 0 for aircraft, which cannot stand still
    float Acceleration = 0;  // also the climb rate below MinAltitude
    int16_t CruiseAltitude = 0;
    int16_t MinAltitude = 0;
    int16_t MaxAltitude = 0;

    // Weapon and firing
    WeaponIndex Weapon = NoWeapon;  // NoWeapon with Range 0 for no weapon
    uint8_t ReloadTime = 0;         // ticks between shots
    int16_t Range = 0;
    int16_t AttackDistance = 0;
    int16_t ApproachSpread = 0;  // degrees
    int16_t FiringArc = 0;       // half-width in degrees, strict test
    int16_t MinTargetAltitude = 0;
    int16_t MaxTargetAltitude = 0;
    float ShotCost = 0;  // credits per shot

    // Defence
    std::array<float, DamageKindCount> Resistance{};  // damage multiplier per damage kind
    float CriticalChance = 0;
    float Armour = 0;  // a hit of d points bounces with probability Armour / d
    int16_t Mass = 0;
    int16_t Rank = 0;  // experience exchange rate

    // Specials
    EmitterKindIndex ExhaustKind = NoSparks;  // the trail left while moving
    uint8_t BreakOffTime = 0;                 // ticks the heading stays frozen after firing
    int16_t SpreadPerFactor = 0;
    int16_t SpreadBase = 0;
    uint8_t BombLoad = 0;
    uint8_t CargoCapacity = 0;  // quarks
    uint8_t HarvestRate = 0;    // one quark on ticks that are multiples of HarvestRate + 1
    UnitTypeIndex DeploysTo = NoUnitType;  // NoUnitType: cannot deploy
    int16_t CloakCost = 0;                 // credits per 25 ticks cloaked
    UnitTypeIndex TroopType = NoUnitType;
    uint8_t TroopCapacity = 0;
    uint8_t DropInterval = 0;  // ticks between drops

    // Drawing
    UnitModelKind ModelKind = ModelNone;
    uint8_t Size = 0;
    uint8_t Thickness = 0;     // pen width
    uint8_t OutlineShade = 0;  // index 0..6 into the owner's palette
    uint8_t FillShade = 0;
    uint8_t BlinkShade = 0;
    int16_t ModelPolygonCount = 0;  // 0..MaxModelPolygons
};

// Everything that is the same for all units of one kind. Filled once at start-up, read-only
// afterwards.
struct UnitType : UnitTypeValues {
    float BrakingDistance = 0;  // derived from MaxSpeed and Acceleration

    // Flags
    bool NoAreaSelect = false;
    bool GroundUnit = false;
    bool AlwaysHunts = false;
    bool KeepsFlying = false;
    bool PrefersAir = false;
    bool AlsoAir = false;
    bool AirOnly = false;
    bool PrefersAuxiliary = false;
    bool AutoEngage = false;
    bool InstantHit = false;
    bool Bomber = false;
    bool TwinShot = false;
    bool Artillery = false;  // high ballistic arc
    bool LeadsTarget = false;
    bool CrashesWhenDestroyed = false;
    bool Auxiliary = false;
    bool Harvester = false;
    bool CloakCapable = false;
    bool CanParadrop = false;

    // Texts and model
    std::string Name;
    std::string Description;
    std::string SquadNameTemplate;
    std::array<ModelPolygon, MaxModelPolygons> Model{};
};

struct UnitConstsState {
    std::array<UnitType, UnitTypeCount> UnitTypes{};  // by UnitTypeIndex; 0 is the Core
};

// Fills UnitTypes; needs WeaponTypes and Gravity. Ends with InitUnitModels.
void InitUnitTypes(Game& g);
// Fills the polygon models of the types drawn as ModelPolygons.
void InitUnitModels(Game& g);
// How far a ballistic shot of the weapon flies on level ground at the best elevation.
int16_t BallisticRange(Game& g, uint8_t weapon);
// Lead distance of a bomb run: the fall of one bomb plus half the stick of bombs.
int16_t BombReleaseDistance(Game& g, int16_t speed, int16_t height, uint8_t& bombs,
                            uint8_t& interval);
