// The per-tick unit update and the steering every moving unit shares.
#include <cmath>
#include <string>

#include "math/Numeric.h"
#include "math/Random.h"
#include "shell/Game.h"

namespace {

constexpr uint8_t ImpactDamageKind = 0;  // of a unit striking the ground

void CountDown(uint8_t& timer) {
    if (timer > 0)
        --timer;
}

void DampPush(float& component, float factor) {
    component *= factor;
    if (std::fabs(component) < 0.05f)
        component = 0;
}

// Step 8 and 9: the velocity of this tick from heading, pitch and speed.
void SetVelocity(Game& g, int16_t i) {
    Unit& u = g.Units[i];
    const UnitType& t = g.UnitTypes[u.UnitType];
    const float groundX = g.CosTable[u.Heading] * u.Speed * g.CosTable[u.Pitch];
    const float groundY = g.SinTable[u.Heading] * u.Speed * g.CosTable[u.Pitch];

    if (t.Locomotion == LocomotionGround) {
        if (u.Position.z > 0) {
            u.Velocity.z -= g.Gravity;  // airborne: falls, keeping its horizontal motion
        } else {
            u.Velocity.x = groundX;
            u.Velocity.y = groundY;
        }
        if (u.Position.z < 0) {
            u.Velocity.z = 0;
            u.Position.z = 0;
        }
        return;
    }

    u.Velocity.x = groundX;
    u.Velocity.y = groundY;
    u.Velocity.z = g.SinTable[u.Pitch] * u.Speed;
    if (!u.Falling)
        return;

    // Shot down: odd slots drop twice as fast, and only they may break up in the air.
    const bool odd = (i % 2) == 1;
    u.Velocity.z = -g.Gravity * 10 * (odd ? 2 : 1);
    ScaleVelocity(g, i, 1.5f);
    if (u.Position.z <= 0) {
        DestroyUnit(g, i);
        SpawnRing(g, u.Position, 2.0f, 0xFFFFFF, 20);
    }
    if (NextRandom(g) < 0.03f)
        ShowUnitMessage(g, i, "Mayday!", 0xC0C0C0, true);
    if (NextRandom(g) < 0.03f)
        ShowUnitMessage(g, i, "I'm going down!", 0xC0C0C0, true);
    if (odd && NextRandom(g) < 0.03f)
        DestroyUnit(g, i);
}

// Steps 3 to 15 for one active unit. A unit destroyed on the way is carried to the end of the
// steps on its emptied record.
void UpdateUnit(Game& g, int16_t i) {
    Unit& u = g.Units[i];
    const UnitType& t = g.UnitTypes[u.UnitType];

    if (t.AlwaysHunts)
        u.Order = Hunting;

    if (u.Owner == g.HumanPlayer && u.Selected) {
        uint8_t& flags = g.Players[g.HumanPlayer].SelectionFlags;
        flags |= SelectedAny;
        if (!u.Cloaked && t.CloakCapable)
            flags |= SelectedCanCloak;
        if (t.DeploysTo != NoUnitType)
            flags |= SelectedCanDeploy;
    }

    EmitUnitTrail(g, i);

    if (u.StunTimer == 0) {
        if (t.Harvester) {
            if (u.Mode == ModeHarvesting)
                HarvestStep(g, i);
            if (u.Order == ReturningHarvest)
                ReturnStep(g, i);
        } else {
            if (u.Mode == ModeAttacking)
                AttackStep(g, i);
            if (u.HitPoints < u.PrevHitPoints)
                UnitEvent(g, i, EventHit);
        }
        if (t.CanParadrop) {
            if (u.DropOrdered)
                DropStep(g, i);
            if (u.Troops == 0)
                u.DropOrdered = false;
        }
    }

    SteerUnit(g, i);
    SetVelocity(g, i);

    const float damping =
        t.Locomotion == LocomotionNone ? 0.0f : (t.Locomotion == LocomotionGround ? 0.7f : 0.9f);
    DampPush(u.Push.x, damping);
    DampPush(u.Push.y, damping);
    DampPush(u.Push.z, damping);

    if (u.Position.z < t.MinAltitude)
        u.Velocity.z += t.Acceleration;
    if (u.Position.z > t.MaxAltitude)
        u.Velocity.z -= g.Gravity;

    u.Position.x += u.Velocity.x + u.Push.x;
    u.Position.y += u.Velocity.y + u.Push.y;
    u.Position.z += u.Velocity.z + u.Push.z;

    if (u.Position.z < -0.1f) {
        // Struck the ground: bounce back up to half the overshoot, hurt by the speed of impact.
        u.Position.z = -u.Position.z * 0.5f;
        const int16_t damage = RoundInteger(-u.Velocity.z * t.Mass / 50);
        DamageUnit(g, i, damage, ImpactDamageKind, 0.0f, false, 0);
        u.Velocity.z = -u.Velocity.z * 0.5f;
    }

    CountDown(u.ReloadTimer);
    CountDown(u.ActionTimer);
    CountDown(u.StunTimer);
    CountDown(u.TurnTimer);
    u.PrevHitPoints = u.HitPoints;

    if (g.TickCount % 25 == 0) {
        const int32_t healed = u.HitPoints + t.Regeneration;
        u.HitPoints = ToInteger(healed > t.MaxHitPoints ? t.MaxHitPoints : healed);
    }
}

// Step 16, for every slot: the cloak follows the owner's wish unless blocked, and costs credits
// once every 25 ticks, on a tick set by the slot so that the costs spread out.
void CloakUpkeep(Game& g, int16_t i) {
    Unit& u = g.Units[i];
    const UnitType& t = g.UnitTypes[u.UnitType];
    if (!t.CloakCapable)
        return;
    CountDown(u.CloakBlockTimer);
    u.Cloaked = u.CloakBlockTimer == 0 ? u.CloakWanted : false;
    if ((g.TickCount + i) % 25 != 0 || !u.Cloaked)
        return;
    Player& owner = g.Players[u.Owner];
    if (owner.Credits > t.CloakCost) {
        owner.Credits -= t.CloakCost;
        const std::string cost = "-" + SignedNumberText(t.CloakCost);
        ShowUnitMessage(g, i, cost, 0x0000FF, true);
    } else {
        Decloak(g, i, true);
        PostMessage(g, "Insufficient Quarks - Units Decloaking", 100, 400, 300, 12, 0x2020FF,
                    0.004f, 0, -0.1f, TextCentred);
    }
}

}  // namespace

void UpdateUnits(Game& g) {
    g.Players[g.HumanPlayer].SelectionFlags = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        if (g.Units[i].Active != 0)
            UpdateUnit(g, i);
        CloakUpkeep(g, i);
    }
}

void SteerUnit(Game& g, int16_t i) {
    Unit& u = g.Units[i];
    const UnitType& t = g.UnitTypes[u.UnitType];
    // A copy of its own: the arrival event below may post messages and emit effects, which
    // overwrite the shared scratch point.
    Vector3 w = u.Destination;

    float v = t.MaxSpeed;
    const float d = DistanceToDestination(g, i);
    if (d < t.BrakingDistance)
        v = d * t.MaxSpeed / t.BrakingDistance;

    if (HasArrived(g, i)) {
        UnitEvent(g, i, EventArrived);
        v = t.MinSpeed;
        if (u.Mode == ModeAttacking)
            w = g.Units[u.Target].Position;
        if (u.Mode == ModeIdle || u.Mode == ModeMoving) {
            AdjustSpeed(g, i, v);
            return;
        }
    } else if (!IsFacing(g, i, w) && t.GroundUnit) {
        v = t.MinSpeed;  // ground units slow down to turn
    }

    TurnTowards(g, i, true, w, false);
    AdjustSpeed(g, i, v);
}

void AdjustSpeed(Game& g, int16_t i, float v) {
    Unit& u = g.Units[i];
    const UnitType& t = g.UnitTypes[u.UnitType];
    // One step towards the wanted speed, never snapped to it.
    if (u.Speed < v)
        u.Speed += t.Acceleration;
    else
        u.Speed -= t.Acceleration;
    if (u.Speed >= t.MaxSpeed)
        u.Speed = t.MaxSpeed;
    if (u.Speed <= t.MinSpeed)
        u.Speed = t.MinSpeed;
    if (u.Speed < 0)
        u.Speed = 0;
}

void TurnTowards(Game& g, int16_t i, bool withPitch, Vector3& point, bool keepHeight) {
    Unit& u = g.Units[i];
    const UnitType& t = g.UnitTypes[u.UnitType];
    if (!keepHeight) {
        if (point.z < t.MinAltitude)
            point.z = t.MinAltitude;
        if (point.z > t.MaxAltitude)
            point.z = t.MaxAltitude;
    }
    const Vector3 d{u.Position.x - point.x, u.Position.y - point.y, u.Position.z - point.z};
    const int16_t h = HeadingOf(g, -d.x, -d.y);
    int16_t p = 0;
    if (withPitch) {
        const float ground = std::sqrt(d.x * d.x + d.y * d.y);
        p = static_cast<int16_t>(HeadingOf(g, -ground, d.z) - 180);
    }
    int16_t s = TurnStep(u.Heading, h, t.TurnRate);
    if (u.TurnTimer > 0)
        s = 0;
    u.Bank = s;
    u.Heading = static_cast<int16_t>(u.Heading + s);
    u.Pitch = p;  // pitch follows at once; only the heading is rate-limited
    NormaliseAngle(u.Heading);
    NormaliseAngle(u.Pitch);
}

bool HasArrived(Game& g, int16_t i) {
    const Unit& u = g.Units[i];
    const UnitType& t = g.UnitTypes[u.UnitType];
    const float near = RoundInteger(2 * t.MaxSpeed);
    if (std::fabs(u.Position.x - u.Destination.x) > near ||
        std::fabs(u.Position.y - u.Destination.y) > near)
        return false;
    return t.Locomotion == LocomotionGround || std::fabs(u.Position.z - u.Destination.z) <= near;
}

bool IsFacing(Game& g, int16_t i, const Vector3& point) {
    Unit& u = g.Units[i];
    const UnitType& t = g.UnitTypes[u.UnitType];
    const int16_t dx = RoundInteger(u.Position.x - point.x);
    const int16_t dy = RoundInteger(u.Position.y - point.y);
    const int16_t a = HeadingOf(g, static_cast<float>(-dx), static_cast<float>(-dy));
    const int16_t e = static_cast<int16_t>(std::abs(TurnStep(u.Heading, a, t.FiringArc)));
    u.AimError = e;
    return e < t.FiringArc;
}

void ScaleVelocity(Game& g, int16_t i, float factor) {
    Vector3& v = g.Units[i].Velocity;
    v.x *= factor;
    v.y *= factor;
    v.z *= factor;
}
