// Units: creation, removal with its consequences, stopping, destinations, deployment, messages.
#include "units/Units.h"

#include <cstdio>

#include "math/Numeric.h"
#include "math/Random.h"
#include "shell/Game.h"

namespace {
constexpr int32_t Grey = 0xC0C0C0;
}

int16_t CreateUnit(Game& g, uint8_t type, const Vector3& position, uint8_t owner) {
    const Vector3 at = position;  // callers pass the shared WorkPoint
    int16_t slot = 0;
    // Takes the lowest free slot. The search starts at 1, which leaves 0 free to mean that none
    // was found.
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        if (g.Units[i].Active != UnitActive) {
            slot = i;
            break;
        }
    }
    if (slot == 0)
        return 0;  // the table is full: the caller skips this unit

    const UnitType& t = g.UnitTypes[type];
    Unit& u = g.Units[slot];
    u.UnitType = type;
    u.Owner = owner;
    u.Active = UnitActive;
    u.HitPoints = t.MaxHitPoints;
    u.Selected = false;
    u.Troops = t.TroopCapacity;
    u.Falling = false;
    u.Bombs = t.BombLoad;
    u.Experience = 0;
    u.Level = 0;
    RefreshLevel(g, slot);  // level-0 modifiers; the level did not change, so no message
    u.Position = at;
    // Starting with the destination at its own position keeps the new unit in place although its
    // mode is ModeMoving.
    u.Destination = at;
    u.Velocity = Vector3{};
    u.Mode = ModeMoving;
    if (type == Core) {
        u.Order = Standing;
        // DestroyUnit compares against this index to recognise the loss that defeats the player.
        g.Players[owner].CoreUnit = slot;
    }
    return slot;
}

void DestroyUnit(Game& g, int16_t u) {
    Unit& unit = g.Units[u];
    if (unit.Active == 0)
        return;  // also ends the recursion of a defeat: the Core is already inactive
    const uint8_t owner = unit.Owner;

    // Cleared before the consequences run, so ClearReferencesTo passes over this unit. The rest of
    // the record stays readable for the calls below.
    unit.Active = 0;
    EmitSparks(g, unit.Position, 5.0f, 10, Grey, 0x101010, 11, true);
    DropQuarks(g, u);
    BreakUpUnit(g, u);
    // About 35 deaths in 1000 bring the cry, shown just for the human player's own units.
    if (NextRandom(g) < 0.035f)
        ShowUnitMessage(g, u, "AAAARRRGGGHHH!", Grey, true);
    Decloak(g, u, true);
    ClearReferencesTo(g, u);

    Player& player = g.Players[owner];
    if (player.CoreUnit == u) {
        DefeatPlayer(g, owner);
        char text[64];
        std::snprintf(text, sizeof text, "%s defeated", player.Name.c_str());
        PostMessage(g, text, 200, 300, 300, 12, player.Palette[0], 0.004f, 0, 0,
                    TextBold | TextRight);
    }
}

void ClearReferencesTo(Game& g, int16_t u) {
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        if (g.Units[i].Active != 0 && g.Units[i].Target == u)
            UnitEvent(g, i, EventTargetRemoved);
    }
    for (int16_t i = 0; i < static_cast<int16_t>(g.Projectiles.size()); ++i) {
        const Projectile& p = g.Projectiles[i];
        // Unguided shots stay in flight, since they do not need the target to steer.
        if (p.Active && p.Target == u && g.WeaponTypes[p.WeaponType].Homing)
            FreeProjectile(g, i);
    }
    Unit& unit = g.Units[u];
    if (unit.Squad > 0)
        RemoveFromSquad(g, u, unit.Owner, unit.Squad);
    StopTracking(g, u);
}

void SelfDestructSelection(Game& g, uint8_t player) {
    for (int16_t i = 1; i <= MaxUnits; ++i) {
        Unit& u = g.Units[i];
        if (u.Active == 0 || u.Owner != player || !u.Selected)
            continue;
        // Aircraft of this kind are merely marked as falling here and stay active; other units are
        // removed at once.
        if (g.UnitTypes[u.UnitType].CrashesWhenDestroyed)
            u.Falling = true;
        else
            DestroyUnit(g, i);
    }
}

void StopUnit(Game& g, int16_t u) {
    // Order and Mode stay unchanged; just the goal of the movement is replaced.
    g.Units[u].Destination = g.Units[u].Position;
    if (g.UnitTypes[g.Units[u].UnitType].KeepsFlying)
        SetCircleDestination(g, u);
}

// Aircraft cannot stand still: they circle to the left on their tightest turn.
void SetCircleDestination(Game& g, int16_t u) {
    Unit& unit = g.Units[u];
    const UnitType& t = g.UnitTypes[unit.UnitType];
    // Ninety degrees to the left of the heading lies the centre of the circle. The sum can pass
    // 360, so it is normalised before it indexes the tables.
    int16_t a = static_cast<int16_t>(unit.Heading + 90);
    NormaliseAngle(a);
    // Moving MinSpeed and turning TurnRate degrees per tick traces a circle of this radius. An
    // Interceptor gets 9.5 * 180 / pi / 4, about 136. TurnRate must not be 0.
    const int16_t r = RoundInteger(t.MinSpeed * 180.0f / g.Pi / static_cast<float>(t.TurnRate));
    unit.Destination.x = static_cast<float>(r) * g.CosTable[a] + unit.Position.x;
    unit.Destination.y = static_cast<float>(r) * g.SinTable[a] + unit.Position.y;
}

void SetRandomDestination(Game& g, const Zone& zone, int16_t u) {
    // Rounding down keeps the angle within 0..359, the whole degrees of a circle, for the table
    // lookup.
    const int16_t a = FloorInteger(NextRandom(g) * 360.0f);
    // The distance is drawn evenly along the radius, so points gather towards the centre of the
    // zone.
    const int16_t d = FloorInteger(NextRandom(g) * static_cast<float>(zone.Radius));
    Unit& unit = g.Units[u];
    unit.Destination.x = zone.Center.x + static_cast<float>(d) * g.CosTable[a];
    unit.Destination.y = zone.Center.y + static_cast<float>(d) * g.SinTable[a];
    unit.Destination.z = static_cast<float>(g.UnitTypes[unit.UnitType].CruiseAltitude);
    unit.Order = Moving;
    unit.Mode = ModeMoving;
}

float DistanceToDestination(Game& g, int16_t u) {
    return Distance3(g.Units[u].Position, g.Units[u].Destination, false);
}

void DeployUnit(Game& g, int16_t u) {
    Unit& unit = g.Units[u];
    const UnitTypeIndex n = g.UnitTypes[unit.UnitType].DeploysTo;
    if (n == NoUnitType)
        return;  // this type has no deployed form
    // The unit keeps its share of health.
    const int32_t product =
        static_cast<int32_t>(g.UnitTypes[n].MaxHitPoints) * static_cast<int32_t>(unit.HitPoints);
    // Has to precede the change of UnitType, as it divides by the old type's maximum. A Turret
    // Module with 150 of 300 hit points becomes a Turret with 600 * 150 / 300 = 300. The product
    // is formed in 32 bits because it can exceed an int16_t.
    unit.HitPoints = RoundInteger(static_cast<double>(product) /
                                  static_cast<double>(g.UnitTypes[unit.UnitType].MaxHitPoints));
    unit.UnitType = n;
    if (unit.Squad > 0)
        RemoveFromSquad(g, u, unit.Owner, unit.Squad);
    // Runs after the type change and after leaving the old squad, so the assignment sees the
    // deployed form.
    AutoAssignSquad(g, u);
}

void ShowUnitMessage(Game& g, int16_t u, std::string_view text, int32_t colour, bool ownOnly) {
    const Unit& unit = g.Units[u];
    if (ownOnly && unit.Owner != g.HumanPlayer)
        return;
    Vector3 view;
    // When the position cannot be projected into the view, no message is posted.
    if (!ProjectPoint(g, RoundLong(unit.Position.x), RoundLong(unit.Position.y),
                      RoundLong(unit.Position.z), view))
        return;
    const float size = static_cast<float>(g.UnitTypes[unit.UnitType].Size);
    PostMessage(g, text, 40, RoundInteger(view.x - size), RoundInteger(view.y), 7, colour, 0.025f,
                0, -0.6f, 0);
}

void Decloak(Game& g, int16_t u, bool cancelWish) {
    Unit& unit = g.Units[u];
    unit.Cloaked = false;
    // Set afresh on each call, so a repeated call restarts the 65 ticks.
    unit.CloakBlockTimer = 65;
    if (cancelWish)
        unit.CloakWanted = false;
}
