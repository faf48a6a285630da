// Projectiles in flight: spawning, the per-tick flight and hit test, the dodge roll, detonation
// and blast damage. Also the world objects step of the tick, which the projectile update leads.
#include <cmath>

#include "math/Numeric.h"
#include "math/PortableMath.h"
#include "math/Random.h"
#include "shell/Game.h"

namespace {

// Sum of the absolute differences: the measure of homing and of the hit test.
float L1Length(const Vector3& d) {
    return std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z);
}

// One projectile's tick: steer, move, test for a hit, expire.
void UpdateProjectile(Game& g, int16_t i) {
    Projectile& p = g.Projectiles[i];
    const WeaponType& w = g.WeaponTypes[p.WeaponType];
    const Unit& target = g.Units[p.Target];

    // The distance before the move decides the hit, so a shot about to overshoot still counts.
    const Vector3 d{p.Position.x - target.Position.x, p.Position.y - target.Position.y,
                    p.Position.z - target.Position.z};
    const float m = L1Length(d);
    bool hits = false;
    bool onTarget = false;

    if (w.Homing && !p.Missed) {
        if (m == 0.0f) {
            // Exactly on its target there is no direction to steer by: it keeps its velocity
            // and bursts this tick.
            onTarget = true;
        } else {
            const float speed = w.Speed;
            p.Velocity.x = -(speed * d.x / m);
            p.Velocity.y = -(speed * d.y / m);
            p.Velocity.z = -(speed * d.z / m);
        }
    } else if (w.Ballistic) {
        p.Velocity.z -= g.Gravity;
    }

    p.Position.x += p.Velocity.x;
    p.Position.y += p.Velocity.y;
    p.Position.z += p.Velocity.z;
    p.TimeLeft -= 1;

    if (onTarget) {
        hits = true;
    } else if (m < static_cast<float>(w.Speed + 2) && !p.Missed) {
        EvadeRoll(g, i);
        hits = !p.Missed;
    }

    if (p.Position.z < 0) {
        hits = true;  // the ground stops a dodged shot too
        if (w.GroundBurstSize > 0)
            SpawnGroundBurst(g, p.Position, w.GroundBurstSize);
    }

    if (p.TimeLeft <= 0) {
        if (w.Homing || !w.ExplodesOnExpiry)
            FreeProjectile(g, i);
        else
            hits = true;  // air burst at the end of its life
    }

    if (hits)
        Detonate(g, i);
    EmitProjectileTrail(g, i);
}

// How far the correctly rounded power may lie from the approximate one, relative to it: their
// two errors, and a rounding of each bound below.
constexpr double PowDoubt = ApproximatePowError + 0x1p-53 + 0x1p-53;

}  // namespace

int16_t SpawnProjectile(Game& g, uint8_t weaponType, const Vector3& position,
                        const Vector3& velocity, int16_t target, int16_t timeLeft) {
    // Copies first: the arguments may live in the slot that is about to be overwritten.
    const Vector3 start = position;
    const Vector3 launch = velocity;
    int16_t i = g.ProjectileSearchStart;
    while (i < MaxProjectiles && g.Projectiles[i].Active)
        ++i;
    g.ProjectileSearchStart = static_cast<int16_t>(i < MaxProjectiles ? i + 1 : i);
    if (i >= MaxProjectiles)
        i = MaxProjectiles;  // every regular slot is taken: the overflow slot goes

    Projectile& p = g.Projectiles[i];
    p.Active = true;
    p.Position = start;
    p.Velocity = launch;
    p.WeaponType = weaponType;
    p.Target = target;
    p.TimeLeft = timeLeft;
    p.Missed = false;
    p.Attacker = g.CurrentAttacker;
    return i;
}

void FreeProjectile(Game& g, int16_t i) {
    g.Projectiles[i].Active = false;
    if (i < g.ProjectileSearchStart)
        g.ProjectileSearchStart = i;
}

void UpdateProjectiles(Game& g) {
    g.ProjectileSearchStart = 0;
    while (g.ProjectileSearchStart < MaxProjectiles &&
           g.Projectiles[g.ProjectileSearchStart].Active)
        ++g.ProjectileSearchStart;
    for (int16_t i = 0; i <= MaxProjectiles; ++i) {
        if (g.Projectiles[i].Active)
            UpdateProjectile(g, i);
    }
    MoveMeteors(g);
    AgeMarkers(g);
    MoveQuarkPieces(g);
    for (uint8_t p = 1; p <= MaxPlayers; ++p) {
        ResearchStep(g, p);
        ProductionStep(g, p);
    }
}

void EvadeRoll(Game& g, int16_t i) {
    Projectile& p = g.Projectiles[i];
    const WeaponType& w = g.WeaponTypes[p.WeaponType];
    // A bomb has no speed to measure the dodge against; it falls where it falls.
    if (w.Speed == 0)
        return;
    const Unit& target = g.Units[p.Target];

    const int16_t a = HeadingOf(g, p.Velocity.x, p.Velocity.y);
    int16_t c = static_cast<int16_t>(std::abs(TurnStep(a, target.Heading, 360)));
    if (c > 90)
        c = static_cast<int16_t>(180 - c);

    float q = static_cast<float>(target.Speed * std::sqrt(static_cast<double>(c)) / (w.Speed * 3) *
                                     target.DodgeFactor / 10 +
                                 0.1);
    if (q > 0.9f)
        q = 0.9f;

    if (NextRandom(g) < q) {
        p.Missed = true;
        ShowUnitMessage(g, p.Target, "Miss!", 0xA0A020, false);
    }
}

void Detonate(Game& g, int16_t i) {
    Projectile& p = g.Projectiles[i];
    const WeaponType& w = g.WeaponTypes[p.WeaponType];
    g.LastDetonated = i;
    FreeProjectile(g, i);
    const Vector3 at = p.Position;

    if (w.BlastRadius == 0) {
        DamageUnit(g, p.Target, w.Damage, w.DamageKind, w.CriticalFactor, true, p.Attacker);
    } else {
        g.QueryZone.Center = at;
        g.QueryZone.Radius = w.BlastRadius;
        AreaDamage(g, g.QueryZone, w.Damage, w.DamageKind, w.CriticalFactor, p.Attacker);
    }

    if (w.FlashCount > 0) {
        EmitSparks(g, at, 5.0f, w.FlashCount, 0xFFFFFF, 0x070707, 30, true);
        if (w.BlastRadius > 1)
            SpawnRing(g, at, 2.0f, w.Colour, RoundByte(w.BlastRadius / 2.0));
    }

    if (w.ShakeAmount > g.ScreenShake)
        g.ScreenShake = w.ShakeAmount;
}

// From the approximate power when both ends of its doubt give the same float, which nearly all
// do, and else from the correctly rounded one.
float BlastCriticalFactor(float f, float criticalFactor) {
    const auto share = [criticalFactor](double power) {
        return static_cast<float>(power * criticalFactor);
    };
    const double approximate = ApproximatePow(static_cast<double>(f), 1.2);
    const float low = share(approximate * (1 - PowDoubt));
    if (low == share(approximate * (1 + PowDoubt)))
        return low;
    return share(PortablePow(static_cast<double>(f), 1.2));
}

void AreaDamage(Game& g, Zone zone, int16_t damage, uint8_t kind, float criticalFactor,
                int16_t attacker) {
    for (int16_t u = 1; u <= MaxUnits; ++u) {
        const Unit& unit = g.Units[u];
        if (unit.Active == 0 || !InZone(unit.Position, zone))
            continue;
        const float f =
            1.0f - Distance3(unit.Position, zone.Center, false) / static_cast<float>(zone.Radius);
        float h = static_cast<float>(damage) * f - g.UnitTypes[unit.UnitType].Armour;
        h = h * (0.8f + 0.4f * NextRandom(g));
        if (h < 0)
            h = 0;
        DamageUnit(g, u, RoundInteger(h), kind, BlastCriticalFactor(f, criticalFactor), false,
                   attacker);
    }
}
