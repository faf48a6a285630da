// Attack and firing: when a unit may fire, the salvo, and how each shot is aimed.
#include <cmath>
#include <string>

#include "math/Numeric.h"
#include "math/Random.h"
#include "shell/Game.h"

void AttackStep(Game& g, int16_t i) {
    const Unit& u = g.Units[i];
    const UnitType& t = g.UnitTypes[u.UnitType];
    if (u.ReloadTimer != 0)
        return;

    if (t.Bomber) {
        // On a bombing run every reload drops a bomb; otherwise only a bay already opened.
        if (u.Order == DroppingBombs || u.Bombs < t.BombLoad)
            Fire(g, i);
        return;
    }

    if (t.Locomotion == LocomotionGround && u.Position.z > 0)
        return;  // no firing while thrown into the air
    const Unit& target = g.Units[u.Target];
    if (target.Active == 0)
        return;
    if (!(Distance3(u.Position, target.Position, false) < t.Range))
        return;
    if (!IsFacing(g, i, target.Position))
        return;
    Fire(g, i);
}

void Fire(Game& g, int16_t i) {
    Unit& u = g.Units[i];
    const UnitType& t = g.UnitTypes[u.UnitType];
    const uint8_t w = t.Weapon;
    const WeaponType& weapon = g.WeaponTypes[w];
    Player& owner = g.Players[u.Owner];

    if (!(t.ShotCost > owner.Credits)) {
        const int16_t shots = t.TwinShot ? 2 : 1;
        for (int16_t s = 1; s <= shots; ++s) {
            // Twin guns sit 8 to either side of the heading.
            const int16_t o = static_cast<int16_t>(-8 * (shots - 1) + 16 * (s - 1));
            int16_t side = static_cast<int16_t>(u.Heading + 90);
            NormaliseAngle(side);
            const Vector3 muzzle{u.Position.x + o * g.CosTable[side],
                                 u.Position.y + o * g.SinTable[side], u.Position.z};
            const Vector3 still{};
            g.CurrentAttacker = i;

            if (t.InstantHit) {
                const Vector3 hitPoint = g.Units[u.Target].Position;
                const int16_t p = SpawnProjectile(g, w, hitPoint, still, u.Target, 1);
                Detonate(g, p);
                // From where the hit landed: a kill may already have handed the unit a new target.
                SpawnBeam(g, hitPoint, u.Position, weapon.Colour, 1.0f / weapon.Speed,
                          static_cast<uint8_t>(weapon.Speed));
            } else if (weapon.Homing) {
                SpawnProjectile(g, w, muzzle, still, u.Target, weapon.Lifetime);
            } else if (t.Bomber) {
                SpawnProjectile(g, w, muzzle, u.Velocity, u.Target, weapon.Lifetime);
            } else {
                const int16_t p = SpawnProjectile(g, w, muzzle, still, u.Target, weapon.Lifetime);
                const int16_t product = ToInteger(int32_t{t.SpreadPerFactor} * u.SpreadFactor);
                const float spread = static_cast<float>(product / 10.0 + t.SpreadBase);
                Vector3 v;
                AimProjectile(g, i, p, v, spread, t.Artillery);
                SetProjectileVelocity(g, p, v);
            }
        }

        if (t.ShotCost > 0) {
            owner.Credits -= t.ShotCost;
            const std::string cost = "-" + SignedNumberText(RoundLong(t.ShotCost));
            ShowUnitMessage(g, i, cost, 0x0000FF, true);
        }

        u.ReloadTimer = RoundByte(u.ReloadFactor / 10.0f * t.ReloadTime);
        u.TurnTimer = RoundByte((1 + 0.3f * NextRandom(g)) * t.BreakOffTime);
        // An empty bay is refilled by the order executor on the fired event; never wrap below 0.
        if (t.BombLoad > 0 && u.Bombs > 0)
            u.Bombs -= 1;
    }

    // Trying to fire reveals the unit even when the shot was refused.
    Decloak(g, i, false);
    UnitEvent(g, i, EventFired);
}

void AimProjectile(Game& g, int16_t i, int16_t projectile, Vector3& v, float spread, bool highArc) {
    const Projectile& p = g.Projectiles[projectile];
    const Unit& target = g.Units[p.Target];
    const WeaponType& w = g.WeaponTypes[p.WeaponType];
    const Vector3 s = p.Position;
    Vector3 a = target.Position;

    if (g.UnitTypes[g.Units[i].UnitType].LeadsTarget) {
        // Aim where the target will be after the flight, spoiled by how unpredictable it is.
        const float d = Distance3(s, a, false);
        int16_t n = RoundInteger(d / w.Speed * target.Speed);
        n = RoundInteger((1 + (NextRandom(g) - 0.5f) * target.EvasionFactor / 10) * n);
        const Vector3 ahead{target.Position.x + target.Velocity.x,
                            target.Position.y + target.Velocity.y,
                            target.Position.z + target.Velocity.z};
        PointFrom(g, g, ahead, target.Position, n, a, false, 0);
    }

    const Vector3 delta{a.x - s.x, a.y - s.y, a.z - s.z};
    float m = std::fabs(delta.x) + std::fabs(delta.y) + std::fabs(delta.z);
    if (m < 0.005f)
        m = 0.005f;
    const float d = Distance3(s, a, false);

    if (w.Ballistic) {
        const float x = g.Gravity * d / w.Speed / w.Speed;
        const int16_t e = ArcSinDegrees(g, x);
        int16_t h = HeadingOf(g, delta.x, delta.y);
        int16_t pitch = RoundInteger(e / 2.0);  // the low arc
        if (highArc)
            pitch = static_cast<int16_t>(90 - pitch);
        h = RoundInteger(h + (NextRandom(g) - 0.5f) * 2 * spread);
        pitch = RoundInteger(pitch + (NextRandom(g) - 0.5f) * 2 * spread);
        if (pitch < 0)
            pitch = 0;
        NormaliseAngle(h);
        NormaliseAngle(pitch);
        const float speed = w.Speed;
        v.x = speed * (g.CosTable[h] * g.CosTable[pitch]);
        v.y = speed * (g.SinTable[h] * g.CosTable[pitch]);
        v.z = speed * g.SinTable[pitch];
        return;
    }

    // Straight at the aim point with L1 length Speed, each component spread by a percentage.
    v.x = delta.x / m * w.Speed * (1 + (NextRandom(g) - 0.5f) * 2 * spread / 100);
    v.y = delta.y / m * w.Speed * (1 + (NextRandom(g) - 0.5f) * 2 * spread / 100);
    v.z = delta.z / m * w.Speed * (1 + (NextRandom(g) - 0.5f) * 2 * spread / 100);
    if (w.ExplodesOnExpiry)
        g.Projectiles[projectile].TimeLeft = RoundInteger(m / w.Speed);  // air burst at the aim
}

void SetProjectileVelocity(Game& g, int16_t projectile, const Vector3& velocity) {
    g.Projectiles[projectile].Velocity = velocity;
}
