// The unit type table: every value of the eighteen unit types, one row per type in index order,
// and the ranges derived from the weapons.
#include "units/UnitConstsModule.h"

#include <cmath>

#include "math/Numeric.h"
#include "shell/Game.h"

namespace {

// UnitType's flags, combined per type.
enum Flag : uint32_t {
    // Each flag is a bit of its own, so a catalogue row can join several with | in one number. The
    // names match the bool members of UnitType, and ApplyFlags carries them over one by one. A new
    // flag therefore needs three things: a free bit here, a bool in UnitType and a line in
    // ApplyFlags. Without that last line the flag would compile in a row and have no effect.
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

// One row of the catalogue.
struct UnitTypeRow {
    // Repeats the row's own position in the table, which lets RowsInTypeOrder check the order at
    // compile time, and is the index InitUnitTypes writes to.
    UnitTypeIndex Type = Core;
    // Filled by position from the inner braces of a row, so the member order of UnitTypeValues is
    // part of the table's format. Swapping two numeric members there could still compile and would
    // silently exchange their columns in the filled rows.
    UnitTypeValues Values;
    uint32_t Flags = 0;  // Flag
    // The texts are plain pointers to literals so that the whole table can be constexpr;
    // InitUnitTypes copies them into the std::string members of UnitType.
    const char* Name = "";
    const char* Description = "";
    const char* SquadNameTemplate = "";
};

// Far above the tech levels of the filled rows, which end at 10 with Strata.
constexpr int16_t NeverBuilt = 200;  // a TechLevel no player reaches

// A type that holds no unit: nothing but its tech level.
constexpr UnitTypeRow EmptyRow(UnitTypeIndex type, int16_t techLevel) {
    // Starts from the member defaults: no weapon, no locomotion, no model and an Acceleration of
    // 0. InitUnitTypes relies on that 0 to leave out the braking distance, which would otherwise
    // divide by zero.
    UnitTypeRow row{};
    row.Type = type;
    row.Values.TechLevel = techLevel;
    return row;
}

// One row per unit type, in index order: the type, then its UnitTypeValues in their order
// (economy: Cost, BuildRate, TechLevel, MaxHitPoints, Regeneration, Role, Strength,
// MaxSquadSize; movement: Locomotion, TurnRate, MaxSpeed, MinSpeed, Acceleration,
// CruiseAltitude, MinAltitude, MaxAltitude; weapon: Weapon, ReloadTime, Range, AttackDistance,
// ApproachSpread, FiringArc, MinTargetAltitude, MaxTargetAltitude, ShotCost; defence: Resistance
// 0..7 (8..10 resist nothing), CriticalChance, Armour, Mass, Rank; specials: ExhaustKind,
// BreakOffTime, SpreadPerFactor, SpreadBase, BombLoad, CargoCapacity, HarvestRate, DeploysTo,
// CloakCost, TroopType, TroopCapacity, DropInterval; drawing: ModelKind, Size, Thickness,
// OutlineShade, FillShade, BlinkShade, ModelPolygonCount), then its flags, Name, Description
// and SquadNameTemplate. Range and AttackDistance written as 0 are derived below.
// clang-format off
constexpr UnitTypeRow Catalogue[] = {
    {Core,          {10000,  0.001f,  0, 5000, 2, RoleEconomy,        10,   1, LocomotionHover,  2, 0.25f, 0.0f,   0.1f,  20,  20,  20, NoWeapon,              0,   0,   0,  0,   2,  0,   0,   0.0f, { 1.0f,  1.3f,  1.2f,  0.8f, 2.0f, 0.0f, 1.0f,  3.2f}, 0.01f, 15.0f, 1000,   5, NoSparks,         0, 0, 0, 0,  0, 0, NoUnitType, 0, NoUnitType,  0, 0, ModelDisc,       16,  2, 0, 0, 0, 0}, NoAreaSelect | GroundUnit | Auxiliary,                                          "Core",                 "Economy and Production Base",         ""},
    {Scavenger,     {  375,  0.009f,  0,  100, 1, RoleEconomy,         0, 100, LocomotionHover,  5,  5.0f, 0.0f,   0.2f,  10,   0,  30, NoWeapon,              0,  15,  -2,  0,  20,  0,   5,   0.0f, { 0.8f,  0.6f,  0.6f, 0.25f, 1.0f, 0.0f, 0.9f, 0.25f}, 1.33f, 10.0f,  150,   2, NoSparks,         0, 0, 0, 0, 50, 2, NoUnitType, 0, NoUnitType,  0, 0, ModelPolygons,    1,  5, 4, 3, 4, 1}, NoAreaSelect | GroundUnit | Auxiliary | Harvester,                              "Scavenger",            "Resource Collector",                  "Workforce"},
    EmptyRow(Troops, NeverBuilt),
    {PlasmaTank,    {  200,   0.01f,  3,  300, 0, RoleAssault,         5,  12, LocomotionGround, 6,  1.6f, 0.0f,   0.1f,   0,   0,   0, PlasmaWeapon,         45, 220, 200, 20, 180,  0,  30,   0.0f, {0.75f,  1.0f,  1.0f,  0.7f, 1.0f, 0.0f, 1.0f,  2.2f},  0.8f, 15.0f,  200,   3, NoSparks,         0, 0, 0, 0,  0, 0, NoUnitType, 0, NoUnitType,  0, 0, ModelPolygons,    1,  6, 0, 3, 0, 2}, GroundUnit | AutoEngage | LeadsTarget,                                          "Plasma Tank",          "Basic Assault Vehicle",               "%N Armored %1"},
    {ReaverTank,    { 1400,  0.004f,  7,  600, 0, RoleAssault,        30,   4, LocomotionGround, 3,  0.9f, 0.0f,   0.1f,   0,   0,   0, ReaverWeapon,         36,   0,   0,  0,  30,  0,  20,   1.0f, {0.55f, 0.75f,  1.5f,  0.5f, 1.0f, 0.0f, 1.0f,  2.0f}, 0.65f, 30.0f,  600,  20, NoSparks,         0, 0, 0, 0,  0, 0, NoUnitType, 0, NoUnitType,  0, 0, ModelPolygons,    1,  8, 6, 0, 6, 2}, GroundUnit | LeadsTarget,                                                       "Reaver Tank",          "Heavy Assault Tank",                  "%4 %6"},
    EmptyRow(Unused5, NeverBuilt),
    {TurretModule,  {  250,   0.01f,  5,  300, 0, RoleTurretModule,    5,  20, LocomotionGround, 6,  0.5f, 0.0f,   0.1f,   0,   0,   0, NoWeapon,              0,   0,   0,  1,   0,  0,   0,   0.0f, {0.75f,  1.0f,  1.0f,  0.7f, 1.0f, 0.0f, 1.0f,  2.3f},  1.1f,  0.0f,  300,   3, NoSparks,         0, 0, 0, 0,  0, 0, Turret,     0, NoUnitType,  0, 0, ModelDisc,       10,  1, 0, 3, 0, 0}, AutoEngage | Auxiliary,                                                         "Turret Module",        "Defensive Structure",                 "Defensive Capacity"},
    EmptyRow(Unused7, NeverBuilt),
    {Lightning,     {  250,  0.015f,  2,  120, 0, RoleHoverTank,       4,  16, LocomotionHover,  5,  5.0f, 0.0f,   0.1f,  20,  10,  40, LightningWeapon,      20, 250, 175, 45,  20,  0, 120,   0.0f, { 1.0f, 1.25f, 1.25f,  0.5f, 2.0f, 0.0f, 1.0f,  2.0f},  1.0f, 10.0f,  100,   2, NoSparks,         0, 0, 0, 0,  0, 0, NoUnitType, 0, NoUnitType,  0, 0, ModelPolygons,    1,  5, 0, 0, 0, 1}, GroundUnit | AutoEngage | InstantHit,                                           "G11 Lightning",        "Fast Intervention HoverTank",         "%O Recon %3s"},
    {Firestorm,     {  250, 0.0035f,  4,  120, 0, RoleAntiAir,         3,   6, LocomotionHover,  2,  2.5f, 0.0f,   0.1f,  15,  13,  17, FirestormWeapon,       6, 450, 380,  0, 180, 30, 550,   0.0f, { 1.0f,  1.3f,  1.2f,  0.8f, 2.0f, 0.0f, 1.0f, 1.12f},  1.0f,  6.0f,  120,   3, NoSparks,         0, 0, 0, 0,  0, 0, NoUnitType, 0, NoUnitType,  0, 0, ModelPolygons,    1,  6, 1, 0, 1, 4}, PrefersAir | AlsoAir | AutoEngage | TwinShot | LeadsTarget,                     "G20 Firestorm",        "Anti-Air Defense Platform",           "Air Defense Battery %m"},
    {Phantom,       { 1200,  0.015f,  8,   80, 0, RoleHoverTank,      22,   6, LocomotionHover,  7,  4.0f, 0.0f,  0.25f,  10,   5,  20, PhantomWeapon,        50, 280, 230, 45,  80,  0,  60,   4.0f, { 1.0f, 1.25f, 1.25f,  0.5f, 2.0f, 0.0f, 1.0f,  0.0f},  1.0f,  8.0f,  100,  10, StealthTrail,     0, 0, 0, 0,  0, 0, NoUnitType, 2, NoUnitType,  0, 0, ModelPolygons,    1,  6, 3, 0, 3, 1}, GroundUnit | CloakCapable,                                                      "Phantom Stealth Tank", "Sudden Strike Hovertank",             "%M %3 %6"},
    {GaussPlatform, { 1000,  0.005f,  5,  140, 0, RoleArtillery,       8,   2, LocomotionHover,  1,  1.2f, 0.0f,   0.1f,  15,  13,  17, GaussWeapon,         200, 800, 700,  0,  10,  0, 200,   4.0f, { 1.0f,  1.3f,  1.2f,  0.8f, 2.0f, 0.0f, 1.0f, 1.12f},  1.0f,  6.0f,  220,  15, NoSparks,         0, 0, 0, 0,  0, 0, NoUnitType, 0, NoUnitType,  0, 0, ModelPolygons,    1,  7, 1, 0, 1, 3}, GroundUnit,                                                                     "GW Gauss Platform",    "Kinetic Projectile Assault Platform", "Gauss Battery %m"},
    {Longbow,       {  400,  0.003f,  6,   80, 0, RoleArtillery,      15,   5, LocomotionGround, 2,  1.0f, 0.0f,  0.33f,   0,   0,   0, LongbowWeapon,        80,   0,   0,  0,  15,  0,   5,   2.0f, { 1.0f,  1.3f,  1.2f,  2.0f, 2.0f, 0.0f, 1.0f,  1.0f},  2.0f,  3.0f,  200,  10, NoSparks,         0, 0, 0, 0,  0, 0, NoUnitType, 0, NoUnitType,  0, 0, ModelPolygons,    1,  8, 2, 0, 2, 2}, GroundUnit | Artillery,                                                         "K7 Longbow",           "Long Range Artillery Battery",        "%N Battery"},
    {K8Meteor,      {  600,  0.003f,  8,   90, 0, RoleArtillery,      30,   3, LocomotionGround, 5,  1.6f, 0.0f,   0.4f,   0,   0,   0, K8MeteorWeapon,        5,   0,   0,  0,  30,  0,   5,   1.0f, { 1.0f,  1.3f,  1.2f,  0.8f, 2.0f, 0.0f, 1.0f,  1.0f},  3.0f,  3.0f,  220,  20, NoSparks,         0, 7, 8, 0,  0, 0, NoUnitType, 0, NoUnitType,  0, 0, ModelPolygons,    1,  8, 2, 0, 6, 2}, GroundUnit | Artillery,                                                         "K8 Meteor",            "Medium-Range Area Effect Artillery",  "%M %2 Battery"},
    EmptyRow(Unused14, NeverBuilt),
    {Gyrocopter,    {  250,   0.01f,  6,   65, 0, RoleAntiTank,       12,   3, LocomotionAir,    6,  6.0f, 0.0f,   0.1f,  60,  40,  85, GyrocopterWeapon,     42, 220, 160, 45,  20,  0,  55,   0.0f, { 1.0f, 1.25f, 1.25f,  1.0f, 2.0f, 0.0f, 1.0f,  1.0f},  1.0f,  1.0f,  180,  15, NoSparks,         0, 0, 0, 0,  0, 0, NoUnitType, 0, Troops,     12, 1, ModelRotorCraft,  1,  4, 0, 0, 0, 0}, GroundUnit | AutoEngage | TwinShot | LeadsTarget | CanParadrop,                 "Gyrocopter",           "Anti-Tank Attack Platform",           "%2 Aerial Taskforce"},
    EmptyRow(Unused16, NeverBuilt),
    {Interceptor,   {  350,   0.01f,  4,   60, 0, RoleAssault,         3,  12, LocomotionAir,    4,  9.5f, 9.5f,   0.1f,  95,  60, 140, InterceptorWeapon,    60, 350, 340,  0,  10,  0, 400,   0.0f, { 1.0f,  1.5f,  1.2f,  0.8f, 2.0f, 0.0f, 1.0f,  1.0f},  1.0f,  4.0f,   80,   8, AircraftExhaust, 70, 0, 0, 0,  0, 0, NoUnitType, 0, NoUnitType,  0, 0, ModelPolygons,    1,  6, 0, 3, 0, 1}, KeepsFlying | PrefersAir | AlsoAir | AutoEngage | CrashesWhenDestroyed,         "Interceptor",          "Air Supremacy Aircraft",              "%4 %5"},
    {Doomwraith,    { 3000,   0.01f,  9,   45, 0, RoleStealth,        50,   3, LocomotionAir,    4,  5.0f, 5.0f,   0.3f,  70,  60, 110, DoomwraithWeapon,     60, 350, 200,  0,  10,  0, 400,   0.0f, { 1.0f,  1.5f,  1.2f,  0.8f, 2.0f, 0.0f, 1.0f, 0.25f},  1.0f,  2.0f,  100,  40, StealthTrail,    65, 0, 0, 0,  0, 0, NoUnitType, 5, NoUnitType,  0, 0, ModelPolygons,    1,  7, 3, 3, 0, 4}, KeepsFlying | PrefersAir | AlsoAir | CrashesWhenDestroyed | CloakCapable,       "BX1 Doomwraith",       "Stealth Fighter/Bomber",              "%4 %5"},
    {Deathblast,    {  450,   0.02f,  5,   90, 0, RoleBomber,         18,   3, LocomotionAir,    3,  5.5f, 5.5f,   0.1f, 125, 125, 200, DeathblastBomb,       10,  20,   0,  0,   8,  0,  10,   0.0f, { 1.0f,  1.5f,  1.5f,  2.0f, 2.0f, 0.0f, 1.0f,  1.0f},  2.0f,  6.0f,  400,  19, NoSparks,        60, 0, 0, 4,  0, 0, NoUnitType, 0, NoUnitType,  0, 0, ModelPolygons,    1, 10, 0, 3, 0, 3}, KeepsFlying | Bomber | CrashesWhenDestroyed,                                    "B323 Deathblast",      "Tactical Carpet Bomber",              "%4 %3 Wing"},
    {Strata,        { 1800,   0.05f, 10,   45, 0, RoleBomber,       1000,   1, LocomotionAir,    1,  5.0f, 5.0f,   0.1f, 200, 200, 200, StrataBomb,          100,  20,   0,  0,   4,  0,  40, 200.0f, { 1.0f,  1.5f,  1.5f,  2.0f, 0.0f, 0.0f, 1.0f,  1.0f},  1.0f,  5.0f, 1000, 100, AircraftExhaust,  0, 0, 0, 1,  0, 0, NoUnitType, 0, NoUnitType,  0, 0, ModelPolygons,    1, 16, 2, 0, 2, 4}, KeepsFlying | Bomber | CrashesWhenDestroyed,                                    "B001 S.T.R.A.T.A.",    "Strategic Antimmater Bomb Carrier",   ""},
    EmptyRow(Unused21, NeverBuilt),
    {HoverFortress, { 2000,  0.001f,  7, 2000, 0, RoleArtillery,      15,   1, LocomotionAir,    2,  1.5f, 0.0f,   0.3f, 300, 300, 350, HoverFortressWeapon, 225, 360, 305,  0, 180,  0,  60,  10.0f, { 1.0f,  2.0f,  2.0f,  1.0f, 2.0f, 0.0f, 1.0f,  0.0f},  0.5f, 40.0f,  700,  20, NoSparks,         0, 0, 0, 0,  0, 0, NoUnitType, 0, NoUnitType,  0, 0, ModelDisc,        8,  1, 0, 0, 0, 0}, GroundUnit | InstantHit,                                                        "Hover Fortress",       "Strategic Aerial Beam Platform",      ""},
    {Turret,        {  250,   0.01f,  0,  600, 0, RoleTurret,          2,  20, LocomotionGround, 8,  0.0f, 0.0f, 0.001f,   0,   0,   0, TurretWeapon,         15, 400, 350,  0, 180,  0, 300,   0.0f, {0.75f,  0.5f,  1.0f, 0.25f, 1.0f, 0.0f, 0.5f,  3.0f},  0.8f, 20.0f,  200,  10, NoSparks,         0, 0, 0, 0,  0, 0, NoUnitType, 0, NoUnitType,  0, 0, ModelTurret,     10,  1, 0, 3, 0, 0}, NoAreaSelect | GroundUnit | AlwaysHunts | AutoEngage | LeadsTarget | Auxiliary, "Turret",               "Defensive Structure",                 "Defensive Capacity"},
    EmptyRow(Unused24, 0),
};
// clang-format on

constexpr bool RowsInTypeOrder() {
    // Runs at compile time through the static_assert below, so a misplaced row stops the build and
    // costs nothing at run time.
    for (size_t i = 0; i < std::size(Catalogue); ++i) {
        // If the rows of Scavenger and Troops changed places, Catalogue[1].Type would be 2 instead
        // of 1 and the check would fail.
        if (Catalogue[i].Type != i)
            return false;
    }
    return true;
}
// The order check looks just at the rows that exist, so a table that lacked its last row would
// still pass it. Comparing the size with UnitTypeCount closes that gap.
static_assert(std::size(Catalogue) == UnitTypeCount, "one row for every unit type");
// Together with the count this proves that each index from 0 to 24 has exactly one row, so the
// loop in InitUnitTypes fills every element of UnitTypes once and leaves none at its defaults.
static_assert(RowsInTypeOrder(), "row i of the catalogue is unit type i");

// Unpacks a row's bits into the separate bools that UnitType offers. Each bool is assigned whether
// its bit is set or not, so the result depends on f alone. The Scavenger's four flags, for
// example, are bits 0, 1, 15 and 16, which make 98307; they turn on NoAreaSelect, GroundUnit,
// Auxiliary and Harvester and turn the others off.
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
    // Stopping from speed v at a constant deceleration a takes v * v / (2 * a). A Lightning with
    // MaxSpeed 5 and Acceleration 0.1 needs 25 / 0.2, about 125 world units. Acceleration must not
    // be 0 here; InitUnitTypes tests it before the call.
    const float twiceAcceleration = 2.0f * u.Acceleration;
    // Widened before the multiplication, so the square is not rounded to single precision first.
    const double maxSpeed = u.MaxSpeed;
    return static_cast<float>(maxSpeed * maxSpeed / static_cast<double>(twiceAcceleration));
}

}  // namespace

// A shot on level ground flies farthest at 45 degrees, where its range is speed * speed / gravity.
// InitUnitTypes uses this for the three artillery-like types whose Range is written as 0 in the
// catalogue. WeaponTypes must be filled and Gravity must be set and not 0 before the call.
int16_t BallisticRange(Game& g, uint8_t weapon) {
    const int16_t speed = g.WeaponTypes[weapon].Speed;
    // The square has to fit an int16_t, which holds for speeds up to 181, as 181 * 181 is 32761
    // and 182 * 182 is already 33124. Check this limit before making a ballistic weapon faster.
    const int16_t squared = ToInteger(static_cast<int32_t>(speed) * speed);
    // With a speed of 20 and a gravity of 0.5, for example, this is 400 / 0.5, a range of 800.
    return RoundInteger(static_cast<float>(squared) / g.Gravity);
}

// Adds the ground covered while one bomb falls to half the length of the row of impacts, so that
// the middle of the row lands on the target. Although bombs and interval come in as references,
// they are just read, and the caller's BombLoad and ReloadTime stay as they are.
int16_t BombReleaseDistance(Game& g, int16_t speed, int16_t height, uint8_t& bombs,
                            uint8_t& interval) {
    // A fall from height h takes the square root of 2 * h / gravity ticks; this is the 2 * h.
    // Heights above 16383 would no longer fit an int16_t after doubling.
    const int16_t twiceHeight = ToInteger(2 * static_cast<int32_t>(height));
    const float fallTicksSquared = static_cast<float>(twiceHeight) / g.Gravity;
    // Fall time multiplied by speed, since a falling bomb keeps the forward speed of its aircraft.
    // From a height of 125 with a gravity of 0.1 the fall takes 50 ticks, and at speed 6 the bomb
    // travels 300 units.
    const double fallDistance = std::sqrt(static_cast<double>(fallTicksSquared)) * speed;
    // Despite its name this is a distance, rounded to whole units before half the stick is added.
    const int32_t t1 = RoundLong(fallDistance);
    // Between n bombs lie n - 1 gaps, each as long as the aircraft flies in one interval. Four
    // bombs at speed 6 and interval 10 span 3 * 6 * 10 = 180 units, while a single bomb gives 0.
    // The load must be at least 1, as 0 would make the length negative.
    const int16_t stick =
        ToInteger((static_cast<int32_t>(bombs) - 1) * static_cast<int32_t>(speed) * interval);
    // Halved in floating point, so an odd stick length keeps its half until the final rounding.
    // The figures above give 300 + 90 = 390.
    return RoundInteger(static_cast<double>(t1) + static_cast<double>(stick) / 2.0);
}

void InitUnitTypes(Game& g) {
    for (const UnitTypeRow& r : Catalogue) {
        UnitType& u = g.UnitTypes[r.Type];
        // Clears whatever the element held, including the members that no row supplies, such as
        // Model and BrakingDistance.
        u = UnitType{};
        // The cast to a reference of the base assigns just the catalogue part of u in place; a
        // cast to a value would fill a temporary and leave u unchanged.
        static_cast<UnitTypeValues&>(u) = r.Values;
        ApplyFlags(u, r.Flags);
        u.Name = r.Name;
        u.Description = r.Description;
        u.SquadNameTemplate = r.SquadNameTemplate;
        // The Core keeps 0; an empty type has no speed to brake from (and 0 / 0 is no distance).
        if (r.Type != Core && u.Acceleration != 0)
            u.BrakingDistance = ComputeBrakingDistance(u);
    }

    // The derived ranges have to follow the loop, because the loop writes the catalogue's zeros
    // into them.
    UnitType& reaver = g.UnitTypes[ReaverTank];
    reaver.Range = BallisticRange(g, ReaverWeapon);
    // Attacks from four fifths of the range, which leaves a margin before the target gets out of
    // reach; a range of 500 gives 400.
    reaver.AttackDistance = RoundInteger(0.8 * reaver.Range);
    UnitType& longbow = g.UnitTypes[Longbow];
    longbow.Range = BallisticRange(g, LongbowWeapon);
    longbow.AttackDistance = RoundInteger(0.8 * longbow.Range);
    UnitType& meteor = g.UnitTypes[K8Meteor];
    meteor.Range = BallisticRange(g, K8MeteorWeapon);
    // Unlike the two tanks above, this type attacks from its full range.
    meteor.AttackDistance = meteor.Range;

    // Bomb runs start early enough for the whole stick to fall across the target.
    UnitType& deathblast = g.UnitTypes[Deathblast];
    // Only AttackDistance is replaced; Range keeps the 20 from the catalogue. MaxSpeed is rounded
    // because the function takes whole speeds. The row supplies a height of 125, 4 bombs and an
    // interval of 10, so a change to any of these moves the release point by itself.
    deathblast.AttackDistance =
        BombReleaseDistance(g, RoundInteger(deathblast.MaxSpeed), deathblast.CruiseAltitude,
                            deathblast.BombLoad, deathblast.ReloadTime);
    UnitType& strata = g.UnitTypes[Strata];
    // With a BombLoad of 1 the stick length is 0, so the ReloadTime of 100 has no influence and
    // the lead is the fall from 200 units alone.
    strata.AttackDistance =
        BombReleaseDistance(g, RoundInteger(strata.MaxSpeed), strata.CruiseAltitude,
                            strata.BombLoad, strata.ReloadTime);

    // Comes last because the loop resets Model in every type; models filled earlier would be lost.
    InitUnitModels(g);
}
