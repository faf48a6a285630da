// The unit type table: every value of the eighteen unit types, and the ranges derived from the
// weapons. Each table below holds one row per unit type in index order.
#include "units/UnitConstsModule.h"

#include <cmath>

#include "math/Numeric.h"
#include "shell/Game.h"

namespace {

constexpr size_t TypeCount = 18;

struct TextRow {
    uint8_t Type;
    const char* Name;
    const char* Description;
    const char* SquadNameTemplate;
};

constexpr TextRow Texts[] = {
    {0, "Core", "Economy and Production Base", ""},
    {1, "Scavenger", "Resource Collector", "Workforce"},
    {3, "Plasma Tank", "Basic Assault Vehicle", "%N Armored %1"},
    {4, "Reaver Tank", "Heavy Assault Tank", "%4 %6"},
    {6, "Turret Module", "Defensive Structure", "Defensive Capacity"},
    {8, "G11 Lightning", "Fast Intervention HoverTank", "%O Recon %3s"},
    {9, "G20 Firestorm", "Anti-Air Defense Platform", "Air Defense Battery %m"},
    {10, "Phantom Stealth Tank", "Sudden Strike Hovertank", "%M %3 %6"},
    {11, "GW Gauss Platform", "Kinetic Projectile Assault Platform", "Gauss Battery %m"},
    {12, "K7 Longbow", "Long Range Artillery Battery", "%N Battery"},
    {13, "K8 Meteor", "Medium-Range Area Effect Artillery", "%M %2 Battery"},
    {15, "Gyrocopter", "Anti-Tank Attack Platform", "%2 Aerial Taskforce"},
    {17, "Interceptor", "Air Supremacy Aircraft", "%4 %5"},
    {18, "BX1 Doomwraith", "Stealth Fighter/Bomber", "%4 %5"},
    {19, "B323 Deathblast", "Tactical Carpet Bomber", "%4 %3 Wing"},
    {20, "B001 S.T.R.A.T.A.", "Strategic Antimmater Bomb Carrier", ""},
    {22, "Hover Fortress", "Strategic Aerial Beam Platform", ""},
    {23, "Turret", "Defensive Structure", "Defensive Capacity"},
};
static_assert(std::size(Texts) == TypeCount);

struct EconomyRow {
    uint8_t Type;
    int16_t Cost;
    float BuildRate;
    int16_t TechLevel;
    int16_t MaxHitPoints;
    int16_t Regeneration;
    int32_t Role;
    int16_t Strength;
    int16_t MaxSquadSize;
};

constexpr EconomyRow Economy[] = {
    // type  Cost  BuildRate Tech  HP  Regen Role Strength Squad
    {0, 10000, 0.001f, 0, 5000, 2, 1, 10, 1},   // Core
    {1, 375, 0.009f, 0, 100, 1, 1, 0, 100},     // Scavenger
    {3, 200, 0.01f, 3, 300, 0, 5, 5, 12},       // Plasma Tank
    {4, 1400, 0.004f, 7, 600, 0, 5, 30, 4},     // Reaver Tank
    {6, 250, 0.01f, 5, 300, 0, 3, 5, 20},       // Turret Module
    {8, 250, 0.015f, 2, 120, 0, 9, 4, 16},      // G11 Lightning
    {9, 250, 0.0035f, 4, 120, 0, 7, 3, 6},      // G20 Firestorm
    {10, 1200, 0.015f, 8, 80, 0, 9, 22, 6},     // Phantom Stealth Tank
    {11, 1000, 0.005f, 5, 140, 0, 6, 8, 2},     // GW Gauss Platform
    {12, 400, 0.003f, 6, 80, 0, 6, 15, 5},      // K7 Longbow
    {13, 600, 0.003f, 8, 90, 0, 6, 30, 3},      // K8 Meteor
    {15, 250, 0.01f, 6, 65, 0, 8, 12, 3},       // Gyrocopter
    {17, 350, 0.01f, 4, 60, 0, 5, 3, 12},       // Interceptor
    {18, 3000, 0.01f, 9, 45, 0, 11, 50, 3},     // BX1 Doomwraith
    {19, 450, 0.02f, 5, 90, 0, 10, 18, 3},      // B323 Deathblast
    {20, 1800, 0.05f, 10, 45, 0, 10, 1000, 1},  // B001 S.T.R.A.T.A.
    {22, 2000, 0.001f, 7, 2000, 0, 6, 15, 1},   // Hover Fortress
    {23, 250, 0.01f, 0, 600, 0, 2, 2, 20},      // Turret
};
static_assert(std::size(Economy) == TypeCount);

struct MovementRow {
    uint8_t Type;
    uint8_t Locomotion;
    int16_t TurnRate;
    float MaxSpeed;
    float MinSpeed;
    float Acceleration;
    int16_t CruiseAltitude;
    int16_t MinAltitude;
    int16_t MaxAltitude;
};

constexpr MovementRow Movement[] = {
    // type Loco Turn MaxSpeed MinSpeed Accel  Cruise Min  Max
    {0, 2, 2, 0.25f, 0.0f, 0.1f, 20, 20, 20},     // Core
    {1, 2, 5, 5.0f, 0.0f, 0.2f, 10, 0, 30},       // Scavenger
    {3, 1, 6, 1.6f, 0.0f, 0.1f, 0, 0, 0},         // Plasma Tank
    {4, 1, 3, 0.9f, 0.0f, 0.1f, 0, 0, 0},         // Reaver Tank
    {6, 1, 6, 0.5f, 0.0f, 0.1f, 0, 0, 0},         // Turret Module
    {8, 2, 5, 5.0f, 0.0f, 0.1f, 20, 10, 40},      // G11 Lightning
    {9, 2, 2, 2.5f, 0.0f, 0.1f, 15, 13, 17},      // G20 Firestorm
    {10, 2, 7, 4.0f, 0.0f, 0.25f, 10, 5, 20},     // Phantom Stealth Tank
    {11, 2, 1, 1.2f, 0.0f, 0.1f, 15, 13, 17},     // GW Gauss Platform
    {12, 1, 2, 1.0f, 0.0f, 0.33f, 0, 0, 0},       // K7 Longbow
    {13, 1, 5, 1.6f, 0.0f, 0.4f, 0, 0, 0},        // K8 Meteor
    {15, 3, 6, 6.0f, 0.0f, 0.1f, 60, 40, 85},     // Gyrocopter
    {17, 3, 4, 9.5f, 9.5f, 0.1f, 95, 60, 140},    // Interceptor
    {18, 3, 4, 5.0f, 5.0f, 0.3f, 70, 60, 110},    // BX1 Doomwraith
    {19, 3, 3, 5.5f, 5.5f, 0.1f, 125, 125, 200},  // B323 Deathblast
    {20, 3, 1, 5.0f, 5.0f, 0.1f, 200, 200, 200},  // B001 S.T.R.A.T.A.
    {22, 3, 2, 1.5f, 0.0f, 0.3f, 300, 300, 350},  // Hover Fortress
    {23, 1, 8, 0.0f, 0.0f, 0.001f, 0, 0, 0},      // Turret
};
static_assert(std::size(Movement) == TypeCount);

// Range and AttackDistance written as 0 are derived from the weapon below.
struct WeaponRow {
    uint8_t Type;
    uint8_t Weapon;
    uint8_t ReloadTime;
    int16_t Range;
    int16_t AttackDistance;
    int16_t ApproachSpread;
    int16_t FiringArc;
    int16_t MinTargetAltitude;
    int16_t MaxTargetAltitude;
    float ShotCost;
};

constexpr WeaponRow Weapons[] = {
    // type Weapon Reload Range Attack Spread Arc MinAlt MaxAlt ShotCost
    {0, 0, 0, 0, 0, 0, 2, 0, 0, 0.0f},             // Core
    {1, 0, 0, 15, -2, 0, 20, 0, 5, 0.0f},          // Scavenger
    {3, 2, 45, 220, 200, 20, 180, 0, 30, 0.0f},    // Plasma Tank
    {4, 12, 36, 0, 0, 0, 30, 0, 20, 1.0f},         // Reaver Tank
    {6, 0, 0, 0, 0, 1, 0, 0, 0, 0.0f},             // Turret Module
    {8, 5, 20, 250, 175, 45, 20, 0, 120, 0.0f},    // G11 Lightning
    {9, 16, 6, 450, 380, 0, 180, 30, 550, 0.0f},   // G20 Firestorm
    {10, 13, 50, 280, 230, 45, 80, 0, 60, 4.0f},   // Phantom Stealth Tank
    {11, 15, 200, 800, 700, 0, 10, 0, 200, 4.0f},  // GW Gauss Platform
    {12, 6, 80, 0, 0, 0, 15, 0, 5, 2.0f},          // K7 Longbow
    {13, 7, 5, 0, 0, 0, 30, 0, 5, 1.0f},           // K8 Meteor
    {15, 9, 42, 220, 160, 45, 20, 0, 55, 0.0f},    // Gyrocopter
    {17, 8, 60, 350, 340, 0, 10, 0, 400, 0.0f},    // Interceptor
    {18, 14, 60, 350, 200, 0, 10, 0, 400, 0.0f},   // BX1 Doomwraith
    {19, 10, 10, 20, 0, 0, 8, 0, 10, 0.0f},        // B323 Deathblast
    {20, 11, 100, 20, 0, 0, 4, 0, 40, 200.0f},     // B001 S.T.R.A.T.A.
    {22, 4, 225, 360, 305, 0, 180, 0, 60, 10.0f},  // Hover Fortress
    {23, 3, 15, 400, 350, 0, 180, 0, 300, 0.0f},   // Turret
};
static_assert(std::size(Weapons) == TypeCount);

// Resistance 5 and 8..10 are 0 for every type.
struct DefenceRow {
    uint8_t Type;
    float R0, R1, R2, R3, R4, R5, R6, R7;
    float CriticalChance;
    float Armour;
    int16_t Mass;
    int16_t Rank;
};

constexpr DefenceRow Defence[] = {
    // type R0  R1  R2  R3  R4  R5  R6  R7  Critical Armour Mass Rank
    {0, 1.0f, 1.3f, 1.2f, 0.8f, 2.0f, 0.0f, 1.0f, 3.2f, 0.01f, 15.0f, 1000, 5},    // Core
    {1, 0.8f, 0.6f, 0.6f, 0.25f, 1.0f, 0.0f, 0.9f, 0.25f, 1.33f, 10.0f, 150, 2},   // Scavenger
    {3, 0.75f, 1.0f, 1.0f, 0.7f, 1.0f, 0.0f, 1.0f, 2.2f, 0.8f, 15.0f, 200, 3},     // Plasma Tank
    {4, 0.55f, 0.75f, 1.5f, 0.5f, 1.0f, 0.0f, 1.0f, 2.0f, 0.65f, 30.0f, 600, 20},  // Reaver Tank
    {6, 0.75f, 1.0f, 1.0f, 0.7f, 1.0f, 0.0f, 1.0f, 2.3f, 1.1f, 0.0f, 300, 3},      // Turret Module
    {8, 1.0f, 1.25f, 1.25f, 0.5f, 2.0f, 0.0f, 1.0f, 2.0f, 1.0f, 10.0f, 100, 2},    // G11 Lightning
    {9, 1.0f, 1.3f, 1.2f, 0.8f, 2.0f, 0.0f, 1.0f, 1.12f, 1.0f, 6.0f, 120, 3},      // G20 Firestorm
    {10, 1.0f, 1.25f, 1.25f, 0.5f, 2.0f, 0.0f, 1.0f, 0.0f, 1.0f, 8.0f, 100, 10},   // Phantom
    {11, 1.0f, 1.3f, 1.2f, 0.8f, 2.0f, 0.0f, 1.0f, 1.12f, 1.0f, 6.0f, 220, 15},    // GW Gauss
    {12, 1.0f, 1.3f, 1.2f, 2.0f, 2.0f, 0.0f, 1.0f, 1.0f, 2.0f, 3.0f, 200, 10},     // K7 Longbow
    {13, 1.0f, 1.3f, 1.2f, 0.8f, 2.0f, 0.0f, 1.0f, 1.0f, 3.0f, 3.0f, 220, 20},     // K8 Meteor
    {15, 1.0f, 1.25f, 1.25f, 1.0f, 2.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 180, 15},   // Gyrocopter
    {17, 1.0f, 1.5f, 1.2f, 0.8f, 2.0f, 0.0f, 1.0f, 1.0f, 1.0f, 4.0f, 80, 8},       // Interceptor
    {18, 1.0f, 1.5f, 1.2f, 0.8f, 2.0f, 0.0f, 1.0f, 0.25f, 1.0f, 2.0f, 100, 40},    // BX1 Doomwraith
    {19, 1.0f, 1.5f, 1.5f, 2.0f, 2.0f, 0.0f, 1.0f, 1.0f, 2.0f, 6.0f, 400, 19},     // B323
    {20, 1.0f, 1.5f, 1.5f, 2.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 5.0f, 1000, 100},   // B001
    {22, 1.0f, 2.0f, 2.0f, 1.0f, 2.0f, 0.0f, 1.0f, 0.0f, 0.5f, 40.0f, 700, 20},    // Hover Fortress
    {23, 0.75f, 0.5f, 1.0f, 0.25f, 1.0f, 0.0f, 0.5f, 3.0f, 0.8f, 20.0f, 200, 10},  // Turret
};
static_assert(std::size(Defence) == TypeCount);

// Boolean flags, combined per type.
enum Flag : uint32_t {
    NoAreaSelect = 1u << 0,
    GroundUnit = 1u << 1,
    AlwaysHunts = 1u << 2,
    KeepsFlying = 1u << 3,
    PrefersAir = 1u << 4,
    AlsoAir = 1u << 5,
    AirOnly = 1u << 6,
    PrefersAuxiliary = 1u << 7,
    AutoEngage = 1u << 8,
    InstantHit = 1u << 9,
    Bomber = 1u << 10,
    TwinShot = 1u << 11,
    Artillery = 1u << 12,
    LeadsTarget = 1u << 13,
    CrashesWhenDestroyed = 1u << 14,
    Auxiliary = 1u << 15,
    Harvester = 1u << 16,
    CloakCapable = 1u << 17,
    CanParadrop = 1u << 18,
};

struct FlagRow {
    uint8_t Type;
    uint32_t Flags;
};

constexpr FlagRow Flags[] = {
    {0, NoAreaSelect | GroundUnit | Auxiliary},                                    // Core
    {1, NoAreaSelect | GroundUnit | Auxiliary | Harvester},                        // Scavenger
    {3, GroundUnit | AutoEngage | LeadsTarget},                                    // Plasma Tank
    {4, GroundUnit | LeadsTarget},                                                 // Reaver Tank
    {6, AutoEngage | Auxiliary},                                                   // Turret Module
    {8, GroundUnit | AutoEngage | InstantHit},                                     // G11 Lightning
    {9, PrefersAir | AlsoAir | AutoEngage | TwinShot | LeadsTarget},               // G20 Firestorm
    {10, GroundUnit | CloakCapable},                                               // Phantom
    {11, GroundUnit},                                                              // GW Gauss
    {12, GroundUnit | Artillery},                                                  // K7 Longbow
    {13, GroundUnit | Artillery},                                                  // K8 Meteor
    {15, GroundUnit | AutoEngage | TwinShot | LeadsTarget | CanParadrop},          // Gyrocopter
    {17, KeepsFlying | PrefersAir | AlsoAir | AutoEngage | CrashesWhenDestroyed},  // Interceptor
    {18, KeepsFlying | PrefersAir | AlsoAir | CrashesWhenDestroyed | CloakCapable},  // BX1
    {19, KeepsFlying | Bomber | CrashesWhenDestroyed},  // B323 Deathblast
    {20, KeepsFlying | Bomber | CrashesWhenDestroyed},  // B001
    {22, GroundUnit | InstantHit},                      // Hover Fortress
    {23, NoAreaSelect | GroundUnit | AlwaysHunts | AutoEngage | LeadsTarget | Auxiliary},  // Turret
};
static_assert(std::size(Flags) == TypeCount);

struct SpecialRow {
    uint8_t Type;
    uint8_t ExhaustKind;
    uint8_t BreakOffTime;
    int16_t SpreadPerFactor;
    int16_t SpreadBase;
    uint8_t BombLoad;
    uint8_t CargoCapacity;
    uint8_t HarvestRate;
    uint8_t DeploysTo;
    int16_t CloakCost;
    uint8_t TroopType;
    uint8_t TroopCapacity;
    uint8_t DropInterval;
};

constexpr SpecialRow Specials[] = {
    // type Exhaust BreakOff SpreadF SpreadB Bombs Cargo Harvest Deploys Cloak Troop Cap Drop
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},    // Core
    {1, 0, 0, 0, 0, 0, 50, 2, 0, 0, 0, 0, 0},   // Scavenger
    {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},    // Plasma Tank
    {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},    // Reaver Tank
    {6, 0, 0, 0, 0, 0, 0, 0, 23, 0, 0, 0, 0},   // Turret Module
    {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},    // G11 Lightning
    {9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},    // G20 Firestorm
    {10, 5, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0},   // Phantom Stealth Tank
    {11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   // GW Gauss Platform
    {12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   // K7 Longbow
    {13, 0, 0, 7, 8, 0, 0, 0, 0, 0, 0, 0, 0},   // K8 Meteor
    {15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 12, 1},  // Gyrocopter
    {17, 3, 70, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Interceptor
    {18, 5, 65, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0},  // BX1 Doomwraith
    {19, 0, 60, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0},  // B323 Deathblast
    {20, 3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},   // B001 S.T.R.A.T.A.
    {22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   // Hover Fortress
    {23, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   // Turret
};
static_assert(std::size(Specials) == TypeCount);

struct DrawingRow {
    uint8_t Type;
    uint8_t ModelKind;
    uint8_t Size;
    uint8_t Thickness;
    uint8_t OutlineShade;
    uint8_t FillShade;
    uint8_t BlinkShade;
    int16_t ModelPolygonCount;
};

constexpr DrawingRow Drawing[] = {
    // type Kind Size Thick Outline Fill Blink Polygons
    {0, 2, 16, 2, 0, 0, 0, 0},    // Core
    {1, 99, 1, 5, 4, 3, 4, 1},    // Scavenger
    {3, 99, 1, 6, 0, 3, 0, 2},    // Plasma Tank
    {4, 99, 1, 8, 6, 0, 6, 2},    // Reaver Tank
    {6, 2, 10, 1, 0, 3, 0, 0},    // Turret Module
    {8, 99, 1, 5, 0, 0, 0, 1},    // G11 Lightning
    {9, 99, 1, 6, 1, 0, 1, 4},    // G20 Firestorm
    {10, 99, 1, 6, 3, 0, 3, 1},   // Phantom Stealth Tank
    {11, 99, 1, 7, 1, 0, 1, 3},   // GW Gauss Platform
    {12, 99, 1, 8, 2, 0, 2, 2},   // K7 Longbow
    {13, 99, 1, 8, 2, 0, 6, 2},   // K8 Meteor
    {15, 30, 1, 4, 0, 0, 0, 0},   // Gyrocopter
    {17, 99, 1, 6, 0, 3, 0, 1},   // Interceptor
    {18, 99, 1, 7, 3, 3, 0, 4},   // BX1 Doomwraith
    {19, 99, 1, 10, 0, 3, 0, 3},  // B323 Deathblast
    {20, 99, 1, 16, 2, 0, 2, 4},  // B001 S.T.R.A.T.A.
    {22, 2, 8, 1, 0, 0, 0, 0},    // Hover Fortress
    {23, 31, 10, 1, 0, 3, 0, 0},  // Turret
};
static_assert(std::size(Drawing) == TypeCount);

// Types that hold no unit; they can never be built.
constexpr uint8_t EmptyTypes[] = {2, 5, 7, 14, 16, 21};
constexpr int16_t NeverBuilt = 200;

void ApplyFlags(UnitType& u, uint32_t f) {
    u.NoAreaSelect = (f & NoAreaSelect) != 0;
    u.GroundUnit = (f & GroundUnit) != 0;
    u.AlwaysHunts = (f & AlwaysHunts) != 0;
    u.KeepsFlying = (f & KeepsFlying) != 0;
    u.PrefersAir = (f & PrefersAir) != 0;
    u.AlsoAir = (f & AlsoAir) != 0;
    u.AirOnly = (f & AirOnly) != 0;
    u.PrefersAuxiliary = (f & PrefersAuxiliary) != 0;
    u.AutoEngage = (f & AutoEngage) != 0;
    u.InstantHit = (f & InstantHit) != 0;
    u.Bomber = (f & Bomber) != 0;
    u.TwinShot = (f & TwinShot) != 0;
    u.Artillery = (f & Artillery) != 0;
    u.LeadsTarget = (f & LeadsTarget) != 0;
    u.CrashesWhenDestroyed = (f & CrashesWhenDestroyed) != 0;
    u.Auxiliary = (f & Auxiliary) != 0;
    u.Harvester = (f & Harvester) != 0;
    u.CloakCapable = (f & CloakCapable) != 0;
    u.CanParadrop = (f & CanParadrop) != 0;
}

// Squared in double precision, divided by the single-precision 2 x Acceleration, kept as single.
float ComputeBrakingDistance(const UnitType& u) {
    const float twiceAcceleration = 2.0f * u.Acceleration;
    const double maxSpeed = u.MaxSpeed;
    return static_cast<float>(maxSpeed * maxSpeed / static_cast<double>(twiceAcceleration));
}

}  // namespace

int16_t BallisticRange(Game& g, uint8_t weapon) {
    const int16_t speed = g.WeaponTypes[weapon].Speed;
    const int16_t squared = ToInteger(static_cast<int32_t>(speed) * speed);
    return RoundInteger(static_cast<float>(squared) / g.Gravity);
}

int16_t BombReleaseDistance(Game& g, int16_t speed, int16_t height, uint8_t& bombs,
                            uint8_t& interval) {
    const int16_t twiceHeight = ToInteger(2 * static_cast<int32_t>(height));
    const float fallTicksSquared = static_cast<float>(twiceHeight) / g.Gravity;
    const double fallDistance = std::sqrt(static_cast<double>(fallTicksSquared)) * speed;
    const int32_t t1 = RoundLong(fallDistance);
    const int16_t stick =
        ToInteger((static_cast<int32_t>(bombs) - 1) * static_cast<int32_t>(speed) * interval);
    return RoundInteger(static_cast<double>(t1) + static_cast<double>(stick) / 2.0);
}

void InitUnitTypes(Game& g) {
    for (UnitType& u : g.UnitTypes)
        u = UnitType{};
    for (uint8_t t : EmptyTypes)
        g.UnitTypes[t].TechLevel = NeverBuilt;

    for (const TextRow& r : Texts) {
        UnitType& u = g.UnitTypes[r.Type];
        u.Name = r.Name;
        u.Description = r.Description;
        u.SquadNameTemplate = r.SquadNameTemplate;
    }
    for (const EconomyRow& r : Economy) {
        UnitType& u = g.UnitTypes[r.Type];
        u.Cost = r.Cost;
        u.BuildRate = r.BuildRate;
        u.TechLevel = r.TechLevel;
        u.MaxHitPoints = r.MaxHitPoints;
        u.Regeneration = r.Regeneration;
        u.Role = r.Role;
        u.Strength = r.Strength;
        u.MaxSquadSize = r.MaxSquadSize;
    }
    for (const MovementRow& r : Movement) {
        UnitType& u = g.UnitTypes[r.Type];
        u.Locomotion = r.Locomotion;
        u.TurnRate = r.TurnRate;
        u.MaxSpeed = r.MaxSpeed;
        u.MinSpeed = r.MinSpeed;
        u.Acceleration = r.Acceleration;
        u.CruiseAltitude = r.CruiseAltitude;
        u.MinAltitude = r.MinAltitude;
        u.MaxAltitude = r.MaxAltitude;
    }
    for (const WeaponRow& r : Weapons) {
        UnitType& u = g.UnitTypes[r.Type];
        u.Weapon = r.Weapon;
        u.ReloadTime = r.ReloadTime;
        u.Range = r.Range;
        u.AttackDistance = r.AttackDistance;
        u.ApproachSpread = r.ApproachSpread;
        u.FiringArc = r.FiringArc;
        u.MinTargetAltitude = r.MinTargetAltitude;
        u.MaxTargetAltitude = r.MaxTargetAltitude;
        u.ShotCost = r.ShotCost;
    }
    for (const DefenceRow& r : Defence) {
        UnitType& u = g.UnitTypes[r.Type];
        u.Resistance = {r.R0, r.R1, r.R2, r.R3, r.R4, r.R5, r.R6, r.R7, 0.0f, 0.0f, 0.0f};
        u.CriticalChance = r.CriticalChance;
        u.Armour = r.Armour;
        u.Mass = r.Mass;
        u.Rank = r.Rank;
    }
    for (const FlagRow& r : Flags)
        ApplyFlags(g.UnitTypes[r.Type], r.Flags);
    for (const SpecialRow& r : Specials) {
        UnitType& u = g.UnitTypes[r.Type];
        u.ExhaustKind = r.ExhaustKind;
        u.BreakOffTime = r.BreakOffTime;
        u.SpreadPerFactor = r.SpreadPerFactor;
        u.SpreadBase = r.SpreadBase;
        u.BombLoad = r.BombLoad;
        u.CargoCapacity = r.CargoCapacity;
        u.HarvestRate = r.HarvestRate;
        u.DeploysTo = r.DeploysTo;
        u.CloakCost = r.CloakCost;
        u.TroopType = r.TroopType;
        u.TroopCapacity = r.TroopCapacity;
        u.DropInterval = r.DropInterval;
    }
    for (const DrawingRow& r : Drawing) {
        UnitType& u = g.UnitTypes[r.Type];
        u.ModelKind = r.ModelKind;
        u.Size = r.Size;
        u.Thickness = r.Thickness;
        u.OutlineShade = r.OutlineShade;
        u.FillShade = r.FillShade;
        u.BlinkShade = r.BlinkShade;
        u.ModelPolygonCount = r.ModelPolygonCount;
    }

    // The Core keeps 0; the empty types have no speed to brake from (and 0 / 0 is no distance).
    for (const MovementRow& r : Movement) {
        if (r.Type != 0)
            g.UnitTypes[r.Type].BrakingDistance = ComputeBrakingDistance(g.UnitTypes[r.Type]);
    }

    UnitType& reaver = g.UnitTypes[ReaverTank];
    reaver.Range = BallisticRange(g, ReaverWeapon);
    reaver.AttackDistance = RoundInteger(0.8 * reaver.Range);
    UnitType& longbow = g.UnitTypes[Longbow];
    longbow.Range = BallisticRange(g, LongbowWeapon);
    longbow.AttackDistance = RoundInteger(0.8 * longbow.Range);
    UnitType& meteor = g.UnitTypes[K8Meteor];
    meteor.Range = BallisticRange(g, K8MeteorWeapon);
    meteor.AttackDistance = meteor.Range;

    // Bomb runs start early enough for the whole stick to fall across the target.
    UnitType& deathblast = g.UnitTypes[Deathblast];
    deathblast.AttackDistance =
        BombReleaseDistance(g, RoundInteger(deathblast.MaxSpeed), deathblast.CruiseAltitude,
                            deathblast.BombLoad, deathblast.ReloadTime);
    UnitType& strata = g.UnitTypes[Strata];
    strata.AttackDistance =
        BombReleaseDistance(g, RoundInteger(strata.MaxSpeed), strata.CruiseAltitude,
                            strata.BombLoad, strata.ReloadTime);

    InitUnitModels(g);
}
