// The unit catalogue: the unit type record, the table of unit types and their models.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "math/Math.h"

struct Game;

// Indices into UnitTypes (and Unit.UnitType, UnitType.DeploysTo, UnitType.TroopType). The gaps
// are empty types that are never built; Troops, one of them, is what a Gyrocopter drops.
enum UnitTypeIndex : uint8_t {
    Core = 0,
    Scavenger = 1,
    Troops = 2,
    PlasmaTank = 3,
    ReaverTank = 4,
    TurretModule = 6,
    Lightning = 8,       // G11 Lightning
    Firestorm = 9,       // G20 Firestorm
    Phantom = 10,        // Phantom Stealth Tank
    GaussPlatform = 11,  // GW Gauss Platform
    Longbow = 12,        // K7 Longbow
    K8Meteor = 13,
    Gyrocopter = 15,
    Interceptor = 17,
    Doomwraith = 18,  // BX1 Doomwraith
    Deathblast = 19,  // B323 Deathblast
    Strata = 20,      // B001 S.T.R.A.T.A.
    HoverFortress = 22,
    Turret = 23,
};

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
    ModelDisc = 2,
    ModelRotorCraft = 30,
    ModelTurret = 31,
    ModelPolygons = 99,  // the type's Model polygons
};

// Everything that is the same for all units of one kind. Filled once at start-up, read-only
// afterwards. Distances in world units, speeds per tick, angles in degrees, times in ticks.
struct UnitType {
    // Economy
    int16_t Cost = 0;       // credits, paid little by little while building
    float BuildRate = 0;    // fraction of one unit built per tick
    int16_t TechLevel = 0;  // 200: never buildable

    // Movement
    uint8_t Locomotion = LocomotionNone;  // LocomotionKind
    int16_t TurnRate = 0;                 // degrees per tick
    float MaxSpeed = 0;
    float MinSpeed = 0;      // above 0 for aircraft, which cannot stand still
    float Acceleration = 0;  // also the climb rate below MinAltitude
    int16_t CruiseAltitude = 0;
    int16_t MinAltitude = 0;
    int16_t MaxAltitude = 0;
    uint8_t ExhaustKind = 0;    // trail emitter kind; 0 none
    float BrakingDistance = 0;  // derived from MaxSpeed and Acceleration

    // Behaviour
    bool NoAreaSelect = false;
    int16_t ApproachSpread = 0;  // degrees
    bool GroundUnit = false;
    bool AlwaysHunts = false;
    uint8_t BreakOffTime = 0;  // ticks the heading stays frozen after firing
    bool KeepsFlying = false;
    bool PrefersAir = false;
    bool AlsoAir = false;
    bool AirOnly = false;
    bool PrefersAuxiliary = false;
    int32_t Role = RoleNone;  // UnitRole
    int16_t Strength = 0;     // threat value for the computer players
    bool AutoEngage = false;

    // Weapon and firing
    uint8_t Weapon = 0;      // index into WeaponTypes; 0 with Range 0 for no weapon
    uint8_t ReloadTime = 0;  // ticks between shots
    int16_t Range = 0;
    float ShotCost = 0;  // credits per shot
    int16_t AttackDistance = 0;
    bool InstantHit = false;
    bool Bomber = false;
    bool TwinShot = false;
    bool Artillery = false;  // high ballistic arc
    int16_t SpreadPerFactor = 0;
    int16_t SpreadBase = 0;
    int16_t FiringArc = 0;  // half-width in degrees, strict test
    int16_t MinTargetAltitude = 0;
    int16_t MaxTargetAltitude = 0;
    uint8_t BombLoad = 0;
    bool LeadsTarget = false;

    // Texts and drawing
    std::string Name;
    std::string Description;
    uint8_t ModelKind = 0;  // UnitModelKind
    uint8_t Size = 0;
    uint8_t Thickness = 0;     // pen width
    uint8_t OutlineShade = 0;  // index 0..6 into the owner's palette
    uint8_t FillShade = 0;
    uint8_t BlinkShade = 0;
    std::array<ModelPolygon, 4> Model{};
    int16_t ModelPolygonCount = 0;  // 0..4

    // Defence and specials
    bool CrashesWhenDestroyed = false;
    bool Auxiliary = false;
    bool Harvester = false;
    uint8_t CargoCapacity = 0;  // quarks
    uint8_t HarvestRate = 0;    // one quark on ticks that are multiples of HarvestRate + 1
    int16_t Regeneration = 0;   // hit points per 25 ticks
    int16_t MaxHitPoints = 0;
    std::array<float, 11> Resistance{};  // damage multiplier per damage kind 0..10
    float CriticalChance = 0;
    float Armour = 0;       // a hit of d points bounces with probability Armour / d
    uint8_t DeploysTo = 0;  // 0: cannot deploy
    bool CloakCapable = false;
    int16_t CloakCost = 0;  // credits per 25 ticks cloaked
    int16_t Mass = 0;
    int16_t Rank = 0;  // experience exchange rate
    bool CanParadrop = false;
    uint8_t TroopType = 0;
    uint8_t TroopCapacity = 0;
    uint8_t DropInterval = 0;  // ticks between drops
    int16_t MaxSquadSize = 0;
    std::string SquadNameTemplate;
};

struct UnitConstsState {
    std::array<UnitType, 25> UnitTypes{};  // 0 is the Core; 2, 5, 7, 14, 16, 21, 24 are empty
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
