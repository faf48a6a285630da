// Small hand-built battlefields for the combat tests: a fresh game with the angle and weapon
// tables, plain unit types defined in place, units put into chosen slots, and control over the
// next random numbers.
#pragma once

#include <cstdint>
#include <memory>

#include "shell/Game.h"

namespace combat_test {

// A fresh game with the tables combat reads; the unit types are left for each test to define.
inline std::unique_ptr<Game> NewBattlefield() {
    auto g = std::make_unique<Game>();
    g->HumanPlayer = 1;
    InitAngleTables(*g);
    InitWeaponTypes(*g);
    InitCamera(*g);
    InitEmitterKinds(*g);
    for (uint8_t p = 1; p <= MaxPlayers; ++p)
        g->Players[p].Credits = 2000;
    return g;
}

// A unit type with nothing special about it: every resistance 1, no armour, a big mass and
// many hit points, so that hits land in full and nothing dies by accident.
inline UnitType& PlainType(Game& g, uint8_t t, LocomotionKind locomotion) {
    UnitType& type = g.UnitTypes[t];
    type = UnitType{};
    type.Locomotion = locomotion;
    type.TurnRate = 6;
    type.MaxSpeed = 2;
    type.Acceleration = 0.1f;
    type.BrakingDistance = 20;
    type.FiringArc = 180;
    type.MaxHitPoints = 30000;
    type.Mass = 100;
    type.Rank = 1;
    type.Resistance.fill(1.0f);
    if (locomotion == 3) {
        type.MinSpeed = 2;
        type.MinAltitude = 60;
        type.MaxAltitude = 140;
        type.CruiseAltitude = 100;
    }
    return type;
}

// Puts a live unit of type t into slot i, standing at its destination with the level-0
// modifiers.
inline Unit& PlaceUnit(Game& g, int16_t i, uint8_t t, uint8_t owner, Vector3 position) {
    Unit& u = g.Units[i];
    u = Unit{};
    u.Active = UnitActive;
    u.UnitType = t;
    u.Owner = owner;
    u.Position = position;
    u.Destination = position;
    u.Mode = ModeMoving;
    u.HitPoints = g.UnitTypes[t].MaxHitPoints;
    u.PrevHitPoints = u.HitPoints;
    u.SpreadFactor = 14;
    u.CriticalFactor = 7;
    u.DodgeFactor = 5;
    u.EvasionFactor = 5;
    u.ReloadFactor = 10;
    return u;
}

// Sets the generator so that the draw after `skip` further draws returns about r.
inline void NextDrawIs(Game& g, float r, int skip = 0) {
    constexpr uint32_t a = 1140671485u;
    constexpr uint32_t c = 12820163u;
    uint32_t inverse = a;  // Newton's iteration for the inverse of an odd number mod 2^32
    for (int k = 0; k < 5; ++k)
        inverse *= 2u - a * inverse;
    uint32_t wanted = static_cast<uint32_t>(static_cast<double>(r) * 16777216.0);
    if (wanted > 0xFFFFFFu)
        wanted = 0xFFFFFFu;
    uint32_t x = wanted;
    for (int k = 0; k <= skip; ++k)
        x = ((x - c) * inverse) & 0xFFFFFFu;
    g.RandomSeed = x;
}

inline int CountActiveProjectiles(const Game& g) {
    int n = 0;
    for (const Projectile& p : g.Projectiles)
        n += p.Active ? 1 : 0;
    return n;
}

}  // namespace combat_test
