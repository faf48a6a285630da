// The order executor: keeps every unit's order going from its events.
#include <cmath>

#include "math/Numeric.h"
#include "orders/CommandsModule.h"
#include "shell/Game.h"

namespace {

// Refreshes one unit's target and destination for its current order. The searches leave their
// result in Mode and Target, and ApproachTarget turns these into a destination, so a search has to
// come first.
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
            // Radius 0 stands for the world's width plus height, while the search for a preferred
            // role stops at 400.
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
            // A full load changes the order now, but the way home is set at the next Think,
            // through HeadForCore.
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
            // Set before the call because ApproachTarget replaces the order with Moving when the
            // target has cloaked. It then also zeroes Target, which the test below relies on.
            u.Order = PerformingAirstrike;
            ApproachTarget(g, i, true, 0, 0);
            // Aims at the target itself, even where ApproachTarget kept the old destination
            // because the target was already in range.
            if (u.Target > 0)
                u.Destination = g.Units[u.Target].Position;
            break;
        default:
            break;
    }
}

void Hit(Game& g, int16_t i) {
    Unit& u = g.Units[i];
    // A hit does not turn units with other orders aside. Radius 0 searches the whole world, and a
    // search that finds nothing still leaves the unit in ModeMoving.
    if (u.Order == Standing || u.Order == Moving)
        FindTarget(g, i, 0);
    if (u.UnitType == Core && u.Owner != g.HumanPlayer)
        AlertComputer(g, u.Owner, AIDefending);
}

void TargetRemoved(Game& g, int16_t i) {
    Unit& u = g.Units[i];
    switch (u.Order) {
        case Attacking:
            // An attack distance of 100 gives a search radius of 150.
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

// The load is refilled as soon as it is used up, so a bomber can repeat its run:
// PerformingAirstrike until it arrives, DroppingBombs until the load is gone, MovingToDistance to
// turn, then PerformingAirstrike again.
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
    // On tick 52 the first index is 52 % 25 + 1 = 3, which gives units 3, 28, 53 and so on.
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
    // Target indexes Units in ModeAttacking but QuarkPieces in ModeHarvesting, so Mode decides how
    // it may be read. In other modes the call changes nothing.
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
        // The gap kept to the piece is the type's AttackDistance; the distance and spread
        // arguments play no part here.
        PointFrom(g, g, u.Position, g.QuarkPieces[u.Target].Position, t.AttackDistance,
                  u.Destination, flat, 0);
    }
}

// The two axis tests spare the full distance for far targets and reject nothing that it would
// accept. With a range of 100, offsets of 80 and 80 pass both, but the distance of about 113
// fails.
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
    // In a band of 50 to 200, a destination height of 20 becomes 50 and one of 260 becomes 200.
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
    // ModeAttacking makes ApproachTarget steer towards a unit, here the owner's own core. Setting
    // Target also replaces the quark piece index left from harvesting.
    u.Mode = ModeAttacking;
    u.Target = g.Players[u.Owner].CoreUnit;
}
