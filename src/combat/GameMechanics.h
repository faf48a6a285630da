// Per-tick unit behaviour: steering, attack and firing, harvesting, troop drops, quark pieces.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "combat/GameMechanicsHarvest.h"
#include "math/Math.h"

struct Game;

struct GameMechanicsState {
    int16_t CurrentAttacker = 0;  // the firing unit, copied into every projectile it spawns
};

// Unit update and steering.
void UpdateUnits(Game& g);
void SteerUnit(Game& g, int16_t unit);
void AdjustSpeed(Game& g, int16_t unit, float speed);
// Clamps the point's height into the type's band unless keepHeight is set.
void TurnTowards(Game& g, int16_t unit, bool withPitch, Vector3& point, bool keepHeight);
bool HasArrived(Game& g, int16_t unit);
// Also records the angle to the point in AimError, which turns the drawn turret.
bool IsFacing(Game& g, int16_t unit, const Vector3& point);
void ScaleVelocity(Game& g, int16_t unit, float factor);

// Attack and firing.
void AttackStep(Game& g, int16_t unit);
void Fire(Game& g, int16_t unit);
void AimProjectile(Game& g, int16_t unit, int16_t projectile, Vector3& velocity, float spread,
                   bool highArc);
void SetProjectileVelocity(Game& g, int16_t projectile, const Vector3& velocity);
