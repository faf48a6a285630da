// The weapon type table and the world constants that live beside it.
#include <type_traits>

#include "combat/Entities.h"
#include "render/GraphicWorks.h"
#include "shell/Game.h"

namespace {
constexpr bool yes = true;
constexpr bool no = false;

// Damage, BlastRadius, DamageKind, CastsShadow, Colour, TracerLength, Thickness, TrailKind,
// FlashCount, Speed, Homing, Ballistic, ShakeAmount, Lifetime, GroundBurstSize, CriticalFactor,
// KnockFactor, ExplodesOnExpiry
// clang-format off
constexpr WeaponType DefinedWeapons[] = {
    {   2,   0, 0, no,  0x707070, 1, 1, NoSparks,          0, 10, yes, no,    0,   10,  0, 0.0f,   0.0f,   no  },  // 0 unused
    { 200,  95, 2, no,  0x000000, 1, 1, NoSparks,        150, 10, yes, no,    0,    1,  0, 0.0f,   0.0f,   no  },  // 1 unused
    {  30,   0, 2, yes, 0x0000FF, 1, 1, PlasmaTrail,      40, 18, yes, no,    0,   18,  0, 0.005f, 0.0f,   yes },  // 2 Plasma Tank
    {  40,  40, 1, yes, 0xFFFFFF, 3, 1, SmokeTrail,      100, 18, yes, no,    0,  120,  0, 0.01f,  100.0f, no  },  // 3 Turret
    { 600, 100, 3, no,  0xFFAE7A, 3, 2, SmokeTrail,      100, 20, no,  no,    0,    1,  0, 0.2f,   0.0f,   no  },  // 4 Hover Fortress
    {  30,   0, 3, no,  0x005CFF, 1, 1, NoSparks,          0, 10, no,  no,    0,    1,  0, 0.05f,  0.0f,   no  },  // 5 G11 Lightning
    { 100, 100, 1, yes, 0xFFFFFF, 3, 1, SmokeTrail,      100, 12, no,  yes,  20, 1000, 20, 0.01f,  300.0f, no  },  // 6 K7 Longbow
    {  80,  60, 2, yes, 0x60A0FF, 1, 2, NoSparks,         50, 10, no,  yes,  14,  500,  4, 0.01f,  0.0f,   no  },  // 7 K8 Meteor
    { 100,  20, 1, yes, 0xA0A0FF, 4, 1, SmokeTrail,      100, 18, yes, no,    0,  240,  0, 0.1f,   0.0f,   no  },  // 8 Interceptor
    {  80,  20, 1, yes, 0xA0A0FF, 4, 1, SmokeTrail,      100,  8, no,  no,    0,   80,  2, 0.08f,  0.0f,   yes },  // 9 Gyrocopter
    { 200,  60, 2, yes, 0x939393, 4, 1, NoSparks,        100,  0, no,  yes,  15,  120, 10, 0.1f,   200.0f, no  },  // 10 B323 Deathblast
    {3000, 500, 4, yes, 0xFFFF3E, 1, 2, AntimatterTrail, 100,  0, no,  yes, 100,  400,  0, 0.0f,   0.0f,   no  },  // 11 B001 S.T.R.A.T.A.
    {  80,  40, 1, yes, 0xFFFFFF, 1, 1, NoSparks,        100,  7, no,  yes,   9,  100,  0, 0.02f,  0.0f,   no  },  // 12 Reaver Tank
    { 100,  40, 7, yes, 0xC00000, 2, 2, StealthTrail,     10,  5, yes, no,    6,  100,  0, 0.1f,   0.0f,   no  },  // 13 Phantom Stealth Tank
    { 200,  50, 7, yes, 0xC0C000, 5, 2, StealthTrail,     60, 25, yes, no,    6,   50,  0, 0.1f,   0.0f,   no  },  // 14 BX1 Doomwraith
    { 125,   0, 0, yes, 0xFFFFFF, 1, 2, NoSparks,         20, 40, no,  no,    0,   30, 10, 0.33f,  250.0f, no  },  // 15 GW Gauss Platform
    {  10,   0, 0, yes, 0x80B9D4, 5, 1, NoSparks,         10, 25, no,  no,    0,   25,  0, 0.007f, 200.0f, no  },  // 16 G20 Firestorm
};
// clang-format on

static_assert(std::extent<decltype(DefinedWeapons)>::value == 17, "weapons 0..16 are defined");
static_assert(std::tuple_size<decltype(EntitiesState::WeaponTypes)>::value == 26,
              "the weapon table holds 0..25");
}  // namespace

void InitWeaponTypes(Game& g) {
    g.GroundColour = 0x2A4011;
    g.ShadowColour = MixColour(g.GroundColour, 0, 0.33f);
    g.WorldWidth = 3000;
    g.WorldHeight = 3000;
    g.Gravity = 0.1f;

    g.WeaponTypes.fill(WeaponType{});
    for (size_t i = 0; i < std::extent<decltype(DefinedWeapons)>::value; ++i)
        g.WeaponTypes[i] = DefinedWeapons[i];
}
