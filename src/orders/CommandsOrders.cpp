// The order executor: keeps every unit's order going from its events, and the nearest-target
// searches it uses.
#include <cmath>

#include "math/Numeric.h"
#include "orders/CommandsModule.h"
#include "shell/Game.h"

namespace {

bool WithinTargetBand(const UnitType& t, float z) {
    return z >= t.MinTargetAltitude && z <= t.MaxTargetAltitude;
}

double Square(double v) {
    return v * v;
}

// The sum under the square root of Distance3, formed the same way.
double SquaredDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return static_cast<double>(dy) * dy + static_cast<double>(dx) * dx +
           static_cast<double>(dz) * dz;
}

void Think(Game& g, int16_t i) {
    Unit& u = g.Units[i];
    const UnitType& t = g.UnitTypes[u.UnitType];
    const int16_t d = t.AttackDistance;
    const uint8_t s = ToByte(t.ApproachSpread);
    switch (u.Order) {
        case Standing:
            u.Mode = ModeIdle;
            StopUnit(g, i);
            if (t.Harvester)
                u.Order = Harvesting;
            if (t.AutoEngage)
                FindTarget(g, i, d);
            break;
        case Hunting:
            if (u.PreferredRole == RoleNone)
                FindTarget(g, i, 0);
            else
                FindRoleTarget(g, i, u.PreferredRole, 400);
            if (u.Mode == ModeAttacking)
                ApproachTarget(g, i, true, d, s);
            break;
        case Attacking:
        case WildWeasel:
            ApproachTarget(g, i, true, d, s);
            break;
        case Harvesting:
            if (u.Cargo == t.CargoCapacity)
                u.Order = ReturningHarvest;
            else
                FindQuarkPiece(g, i);
            ApproachTarget(g, i, true, 0, 0);
            break;
        case ReturningHarvest:
            if (u.Cargo != t.CargoCapacity)
                u.Order = Harvesting;
            else
                HeadForCore(g, i);
            ApproachTarget(g, i, true, 0, 0);
            break;
        case PerformingAirstrike:
            ApproachTarget(g, i, true, d, 0);
            break;
        default:
            break;
    }
}

void Arrived(Game& g, int16_t i) {
    Unit& u = g.Units[i];
    switch (u.Order) {
        case Standing:
        case Moving:
        case Retreating:
            u.Order = Standing;
            StopUnit(g, i);
            break;
        case Harvesting:
            HarvestStep(g, i);
            break;
        case ReturningHarvest:
            ReturnStep(g, i);
            break;
        case PerformingAirstrike:
            // Fly straight over the target to a point 1000 beyond it, bombing on the way.
            u.Order = DroppingBombs;
            ApproachTarget(g, i, true, -1000, 0);
            break;
        case MovingToDistance:
            u.Order = PerformingAirstrike;
            ApproachTarget(g, i, true, 0, 0);
            if (u.Target > 0)
                u.Destination = g.Units[u.Target].Position;
            break;
        default:
            break;
    }
}

void Hit(Game& g, int16_t i) {
    Unit& u = g.Units[i];
    if (u.Order == Standing || u.Order == Moving)
        FindTarget(g, i, 0);
    if (u.UnitType == Core && u.Owner != g.HumanPlayer)
        AlertComputer(g, u.Owner, AIDefending);
}

void TargetRemoved(Game& g, int16_t i) {
    Unit& u = g.Units[i];
    switch (u.Order) {
        case Attacking:
            FindTarget(g, i, RoundInteger(1.5 * g.UnitTypes[u.UnitType].AttackDistance));
            break;
        case WildWeasel:
            // The next platform within the mission's radius of the unit itself, else home.
            if (FindRoleTarget(g, i, RoleAntiAir, u.OrderZone.Radius)) {
                u.Order = WildWeasel;
            } else {
                UnitCommand(g, u.Owner, i, CommandRetreat);
                ShowUnitMessage(g, i, "Mission Accomplished - Wild Weasel", 0xC0C000, true);
            }
            break;
        case PerformingAirstrike:
        case DroppingBombs:
        case MovingToDistance:
            UnitCommand(g, u.Owner, i, CommandRetreat);
            break;
        default:
            break;
    }
}

void Fired(Game& g, int16_t i) {
    Unit& u = g.Units[i];
    const UnitType& t = g.UnitTypes[u.UnitType];
    if (t.BombLoad > 0 && u.Bombs == 0) {
        u.Bombs = t.BombLoad;
        if (u.Order == DroppingBombs)
            StartBombRun(g, i);
    }
}

}  // namespace

void RunOrders(Game& g) {
    // A twenty-fifth of the units each tick: every unit thinks once a second.
    const int16_t first = static_cast<int16_t>(g.TickCount % 25 + 1);
    for (int16_t i = first; i <= MaxUnits; i = static_cast<int16_t>(i + 25))
        if (g.Units[i].Active == UnitActive)
            UnitThink(g, i);
}

void UnitThink(Game& g, int16_t unit) {
    UnitEvent(g, unit, EventThink);
}

void UnitEvent(Game& g, int16_t unit, int32_t event) {
    switch (event) {
        case EventThink:
            Think(g, unit);
            break;
        case EventArrived:
            Arrived(g, unit);
            break;
        case EventHit:
            Hit(g, unit);
            break;
        case EventTargetRemoved:
            TargetRemoved(g, unit);
            break;
        case EventFired:
            Fired(g, unit);
            break;
        default:
            break;
    }
}

void ApproachTarget(Game& g, int16_t unit, bool checkRange, int16_t distance, uint8_t spread) {
    Unit& u = g.Units[unit];
    const UnitType& t = g.UnitTypes[u.UnitType];
    const bool flat = t.Locomotion == LocomotionGround;
    if (u.Mode == ModeAttacking) {
        const Unit& target = g.Units[u.Target];
        if (target.Cloaked) {
            // Lost from sight: move on to where it was last seen.
            u.Order = Moving;
            u.Mode = ModeMoving;
            u.OrderZone.Center = target.Position;
            u.Target = 0;
        } else if (checkRange && InAttackRange(g, unit)) {
            // Hold position while the target is in reach.
        } else {
            // A negative distance puts the point beyond the target.
            PointFrom(g, g, u.Position, target.Position, distance, u.Destination, flat, spread);
            ClampAltitude(g, unit);
        }
    } else if (u.Mode == ModeHarvesting) {
        PointFrom(g, g, u.Position, g.QuarkPieces[u.Target].Position, t.AttackDistance,
                  u.Destination, flat, 0);
    }
}

bool InAttackRange(const Game& g, int16_t unit) {
    const Unit& u = g.Units[unit];
    const Vector3& p = g.Units[u.Target].Position;
    const int16_t r = g.UnitTypes[u.UnitType].AttackDistance;
    return std::fabs(u.Position.x - p.x) < r && std::fabs(u.Position.y - p.y) < r &&
           Distance3(u.Position, p, false) < r;
}

void ClampAltitude(Game& g, int16_t unit) {
    Unit& u = g.Units[unit];
    const UnitType& t = g.UnitTypes[u.UnitType];
    if (u.Destination.z < t.MinAltitude)
        u.Destination.z = t.MinAltitude;
    if (u.Destination.z > t.MaxAltitude)
        u.Destination.z = t.MaxAltitude;
}

void StartBombRun(Game& g, int16_t unit) {
    // Turn for another pass, towards a point 1000 beyond the target with some sideways spread.
    g.Units[unit].Order = MovingToDistance;
    ApproachTarget(g, unit, true, -1000, 60);
}

void HeadForCore(Game& g, int16_t unit) {
    Unit& u = g.Units[unit];
    u.Mode = ModeAttacking;
    u.Target = g.Players[u.Owner].CoreUnit;
}

bool FindTarget(Game& g, int16_t unit, int16_t radius) {
    Unit& u = g.Units[unit];
    const UnitType& t = g.UnitTypes[u.UnitType];
    u.Mode = ModeMoving;
    int16_t best = radius > 0 ? radius : static_cast<int16_t>(g.WorldWidth + g.WorldHeight);
    int16_t candidate = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& v = g.Units[i];
        if (v.Active != UnitActive || v.Cloaked || v.Owner == u.Owner)
            continue;
        const UnitType& vt = g.UnitTypes[v.UnitType];
        // A unit too far to beat the best so far, even after every shortening below and its
        // roundings, is passed over without working out its distance.
        double shortening = vt.Auxiliary && t.PrefersAuxiliary ? 3 : 1;
        if (vt.Locomotion == LocomotionAir && t.PrefersAir)
            shortening *= 4;
        if (vt.Role == u.PreferredRole)
            shortening *= 2;
        if (SquaredDistance(u.Position, v.Position) >= Square(shortening * (best + 2) + 1))
            continue;
        // Auxiliary units look farther unless preferred, aircraft nearer to air hunters, and
        // units of the wanted role nearer still.
        int16_t e = RoundInteger(Distance3(u.Position, v.Position, false));
        if (vt.Auxiliary)
            e = t.PrefersAuxiliary ? RoundInteger(e / 3.0) : RoundInteger(e * 1.5);
        if (vt.Locomotion == LocomotionAir && t.PrefersAir)
            e = RoundInteger(e / 4.0);
        if (vt.Role == u.PreferredRole)
            e = RoundInteger(e / 2.0);
        if (e < best && WithinTargetBand(t, v.Position.z)) {
            if (e < 30)
                return SetTarget(g, unit, i);
            best = e;
            candidate = i;
        }
    }
    return candidate > 0 && SetTarget(g, unit, candidate);
}

bool FindRoleTarget(Game& g, int16_t unit, int32_t role, int16_t radius) {
    // Centred on the unit; cloaked units of the role are found too.
    Unit& u = g.Units[unit];
    const UnitType& t = g.UnitTypes[u.UnitType];
    u.Mode = ModeMoving;
    int16_t best = radius > 0 ? radius : static_cast<int16_t>(g.WorldWidth + g.WorldHeight);
    int16_t candidate = 0;
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        const Unit& v = g.Units[i];
        if (v.Active != UnitActive || v.Owner == u.Owner || g.UnitTypes[v.UnitType].Role != role)
            continue;
        const int16_t e = RoundInteger(Distance3(u.Position, v.Position, false));
        if (e < best && WithinTargetBand(t, v.Position.z)) {
            if (e < 30)
                return SetTarget(g, unit, i);
            best = e;
            candidate = i;
        }
    }
    return candidate > 0 && SetTarget(g, unit, candidate);
}

void FindQuarkPiece(Game& g, int16_t unit) {
    Unit& u = g.Units[unit];
    u.Mode = ModeMoving;
    int16_t best = 500;
    for (int16_t i = 0; i <= MaxQuarkPieces; ++i) {
        const QuarkPiece& q = g.QuarkPieces[i];
        if (!q.Active)
            continue;
        const int16_t e = RoundInteger(Distance3(u.Position, q.Position, false));
        if (e < best) {
            best = e;
            u.Mode = ModeHarvesting;
            u.Target = i;
        }
    }
}
